// One seeded autoplay match recorded the way --record-audio records it: every launch, strike and
// spare can be heard in the file at its game time, and while the sound is switched off the file is
// silent.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/GameContent.h"
#include "tests/support/WavFile.h"

namespace {

using Hub = Alleycraft::BaseGameManager;

struct Cue {
    double time;
    std::string event;
};
const engine::Engine* g_engine = nullptr;
std::vector<Cue> g_cues;

void keepCue(std::string_view line) {
    for (std::string_view e : {"fireBall(", "strikeUI(", "spareUI(", "toggleAudio("})
        if (line.starts_with(e)) g_cues.push_back({g_engine->time().time(), std::string(e)});
}

TEST(RecordedMatch, EveryLaunchStrikeAndSpareIsHeardAndNothingWhileTheSoundIsOff) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(3);
    Alleycraft::registerGameContent(engine);
    const std::filesystem::path file = TestSupport::privateTempWav("recorded_match");
    std::string error;
    ASSERT_TRUE(engine::Audio::of(engine).startRecording(file, error)) << error;

    // The sound goes off a while after the fourth launch and on again after the seventh, as the
    // pause panel's toggle would do it.
    g_engine = &engine;
    g_cues.clear();
    Hub::setTraceSink(&keepCue);
    auto launches = [] {
        int n = 0;
        for (const Cue& c : g_cues) n += c.event == "fireBall(";
        return n;
    };
    double lastLaunch = 0.0;
    int muted = 0;  // 0 before, 1 while off, 2 after
    app::AutoplaySetup setup;
    setup.botSeed = 7;
    setup.beforeFrame = [&](long long) {
        if (!g_cues.empty() && g_cues.back().event == "fireBall(") lastLaunch = g_cues.back().time;
        const double now = engine.time().time();
        if ((muted == 0 && launches() == 4) || (muted == 1 && launches() == 7)) {
            if (now < lastLaunch + 5.0) return;
            engine.settings().setFloat("AudioVolume", muted == 0 ? 0.0f : 1.0f);
            Hub::toggleAudio();
            ++muted;
        }
    };
    const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
    Hub::setTraceSink(nullptr);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;
    ASSERT_TRUE(engine::Audio::of(engine).finishRecording());

    const TestSupport::WavFile wav = TestSupport::readWav(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(wav.valid);
    EXPECT_NEAR(wav.seconds(), engine.time().time(), 0.05) << "the file runs on game time";

    std::vector<double> toggles;
    for (const Cue& c : g_cues)
        if (c.event == "toggleAudio(") toggles.push_back(c.time);
    ASSERT_EQ(toggles.size(), 2u);
    int heard = 0, silent = 0;
    for (const Cue& c : g_cues) {
        if (c.event == "toggleAudio(") continue;
        const bool off = c.time > toggles[0] && c.time < toggles[1];
        const float level = wav.rms(c.time, c.time + 0.15);
        if (off) {
            EXPECT_EQ(level, 0.0f) << c.event << " at " << c.time << " while the sound is off";
            ++silent;
        } else {
            EXPECT_GT(level, 0.05f) << c.event << " at " << c.time;
            ++heard;
        }
    }
    EXPECT_GE(silent, 3) << "launches fell in the silent stretch";
    EXPECT_GE(heard, 10);
    // Switched off, everything falls silent at once, rolling ball included; one frame's grace.
    EXPECT_EQ(wav.peak(toggles[0] + 0.05, toggles[1]), 0.0f);
    EXPECT_GT(wav.peak(0.0, toggles[0]), 0.3f);
}

}  // namespace
