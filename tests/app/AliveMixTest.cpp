// One seeded autoplay match recorded as --record-audio records it, heard as a whole: the alley's bed
// of sound keeps the file from going digitally silent, nothing reaches full scale, and the two
// channels carry different sound. And the loudest moment an alley makes, made on purpose: limited,
// never clipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/GameContent.h"
#include "tests/support/WavFile.h"

struct Match {
    std::uint64_t seed, botSeed;
};
class RecordedMatchMix : public ::testing::TestWithParam<Match> {};

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedMatchMix, ::testing::Values(Match{6, 9}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

TEST_P(RecordedMatchMix, NeverSilentForASecondNeverClippedAndInStereo) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(GetParam().seed);
    Alleycraft::registerGameContent(engine);
    const std::filesystem::path file = TestSupport::privateTempWav("alive_mix");
    std::string error;
    ASSERT_TRUE(engine::Audio::of(engine).startRecording(file, error)) << error;
    app::AutoplaySetup setup;
    setup.opponent = 1;
    setup.botSeed = GetParam().botSeed;
    const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;
    ASSERT_TRUE(engine::Audio::of(engine).finishRecording());
    const TestSupport::WavFile wav = TestSupport::readWav(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(wav.valid);
    ASSERT_EQ(wav.channels, 2);

    long long run = 0, longest = 0, clipped = 0, differ = 0;
    double side = 0.0, mid = 0.0;
    for (long long f = 0; f < wav.frames(); ++f) {
        const int l = wav.samples[static_cast<std::size_t>(2 * f)],
                  r = wav.samples[static_cast<std::size_t>(2 * f + 1)];
        run = l == 0 && r == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
        clipped += std::abs(l) >= 32767 || std::abs(r) >= 32767;
        differ += l != r;
        side += std::pow((l - r) * 0.5, 2);
        mid += std::pow((l + r) * 0.5, 2);
    }
    EXPECT_LE(static_cast<double>(longest) / wav.rate, 1.0) << "the longest digital silence, seconds";
    EXPECT_EQ(clipped, 0) << "samples at full scale";
    EXPECT_GT(static_cast<double>(differ) / static_cast<double>(wav.frames()), 0.9) << "frames whose sides differ";
    // Not one sound copied to both sides with a small offset: the sides carry sound of their own.
    EXPECT_GT(std::sqrt(side / mid), 0.03) << "side level over mid level";
}

// Every pin of the rack falling at once, each with its clatter, over the strike's fanfare, the count
// and the alley's bed: the game's own cues at their own levels add up far past full scale (one match
// met a milder pile by chance: four pins on a nine-count). Made here by the events that sound them, not
// by a seed's pins: the master bus's limiter holds the recording at its ceiling, nothing clipped.
TEST(RecordedPile, TheLoudestMomentIsLimitedNotClipped) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(1);
    Alleycraft::registerGameContent(engine);
    const std::filesystem::path file = TestSupport::privateTempWav("loudest_pile");
    std::string error;
    ASSERT_TRUE(engine::Audio::of(engine).startRecording(file, error)) << error;
    engine.loadScene("alley1");
    engine.advance(2.0);  // the bed of sound is up
    for (int pin = 0; pin < 10; ++pin) Alleycraft::BaseGameManager::pinDown();
    Alleycraft::BaseGameManager::strikeUI();
    Alleycraft::BaseGameManager::pinKnockDown(9);
    engine.advance(3.0);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(engine::Audio::of(engine).finishRecording());
    const TestSupport::WavFile wav = TestSupport::readWav(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(wav.valid);
    int peak = 0;
    for (const auto sample : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    const double ceiling = engine::PeakLimiter::THRESHOLD * 32767.0;
    EXPECT_LT(peak, 32767) << "a sample at full scale";
    EXPECT_LE(peak, ceiling + 2.0) << "over the limiter's ceiling";
    EXPECT_GE(peak, ceiling * 0.98) << "the pile never reached the limiter: it tests nothing";
}
