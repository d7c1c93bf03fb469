// The WAV recorder on a clock of its own: the file's format, sounds placed at their game time,
// volume, stop and pitch heard in the samples, a loud pile of sounds limited, and a file that cannot
// be made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/WavRecorder.h"
#include "tests/support/WavFile.h"

using namespace engine;
using TestSupport::readWav;

namespace {

std::shared_ptr<const AudioClip> tone(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.2f);
    return std::make_shared<const AudioClip>("tone", rate, std::move(s));
}

struct RecorderFixture : ::testing::Test {
    RecordingMixer output;
    double now = 10.0;  // the recording starts wherever the game clock stands
    WavRecorder recorder{output, [this] { return now; }};
    std::filesystem::path file = TestSupport::privateTempWav("recorder_test");

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(recorder.open(file, error)) << error;
    }
    void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(RecorderFixture, WritesSixteenBitStereoWithEachSoundAtItsGameTime) {
    now = 10.5;
    const int voice = recorder.play(tone(0.4f), 1.0f, false);
    EXPECT_GT(voice, 0);
    EXPECT_EQ(output.events().size(), 1u) << "the voice is played on the output mixer too";
    now = 10.7;
    EXPECT_TRUE(recorder.isPlaying(voice));
    now = 12.0;
    EXPECT_FALSE(recorder.isPlaying(voice));
    ASSERT_TRUE(recorder.finish());

    const auto w = readWav(file);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.dataSize, w.samples.size() * 2);
    EXPECT_EQ(w.riffSize, w.dataSize + 36);
    EXPECT_NEAR(w.seconds(), 2.0, 1e-3);
    EXPECT_EQ(w.peak(0.0, 0.49), 0.0f);
    EXPECT_NEAR(w.peak(0.5, 0.9), 0.5f, 0.02f);
    EXPECT_EQ(w.peak(0.91, 2.0), 0.0f);
}

TEST_F(RecorderFixture, VolumeStopAndPitchAreHeard) {
    const int loud = recorder.play(tone(1.0f), 1.0f, true);
    now = 10.5;
    recorder.setVolume(loud, 0.25f);
    now = 11.0;
    recorder.stop(loud);
    EXPECT_FALSE(recorder.isPlaying(loud));
    const int high = recorder.play(tone(0.4f), 1.0f, false, 2.0f);  // over in 0.2 s
    now = 12.0;
    EXPECT_FALSE(recorder.isPlaying(high));
    ASSERT_TRUE(recorder.finish());

    const auto w = readWav(file);
    EXPECT_NEAR(w.peak(0.0, 0.5), 0.5f, 0.02f);
    EXPECT_NEAR(w.peak(0.51, 0.99), 0.125f, 0.01f);
    EXPECT_GT(w.peak(1.01, 1.19), 0.4f);
    EXPECT_EQ(w.peak(1.21, 2.0), 0.0f);
}

TEST_F(RecorderFixture, SoundsAddingUpPastFullScaleAreLimitedNotClipped) {
    for (int i = 0; i < 3; ++i) recorder.play(tone(0.4f), 1.0f, false);  // in phase: 1.5 at the top
    now = 11.0;
    recorder.play(tone(0.4f), 1.0f, false);
    now = 12.0;
    ASSERT_TRUE(recorder.finish());

    const auto w = readWav(file);
    int top = 0;
    for (const std::int16_t s : w.samples) top = std::max(top, std::abs(static_cast<int>(s)));
    EXPECT_LE(top, std::lround(PeakLimiter::THRESHOLD * 32767.0f)) << "nothing reaches full scale";
    EXPECT_GT(w.peak(0.0, 0.4), 0.85f);
    EXPECT_NEAR(w.peak(1.0, 1.4), 0.5f, 0.02f) << "the gain is back up for the next sound";
}

TEST_F(RecorderFixture, TheFileOnDiskIsWholeEverySecondEvenIfTheRunNeverFinishes) {
    recorder.play(tone(0.4f), 1.0f, true);
    now = 12.5;
    recorder.catchUp();
    const auto w = readWav(file);
    ASSERT_TRUE(w.valid);
    EXPECT_NEAR(w.seconds(), 2.5, 1e-3);
    EXPECT_EQ(w.dataSize, w.samples.size() * 2);
    EXPECT_GT(w.peak(2.0, 2.5), 0.4f);
}

TEST(WavRecorder, AFileThatCannotBeMadeIsReported) {
    RecordingMixer output;
    WavRecorder recorder(output, [] { return 0.0; });
    std::string error;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/out.wav", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(recorder.finish()) << "nothing open, nothing to fail";
    EXPECT_GT(recorder.play(tone(0.1f), 1.0f, false), 0) << "the output still plays";
}

}  // namespace
