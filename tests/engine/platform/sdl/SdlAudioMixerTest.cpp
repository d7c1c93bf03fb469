// SDL_mixer voices on SDL's dummy sound device: play, stop, volume, and ids that stay unique when
// a channel is reused; on its disk device, a loud mix limited on its way out.

#if ALLEYCRAFT_HAVE_SDL

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlAudioMixer.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> tone(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * std::sin(static_cast<float>(i) * 0.1f);
    return std::make_shared<const AudioClip>("tone", 22050, std::move(s));
}

class SdlAudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = SdlAudioMixer::open(error);
        if (!mixer) GTEST_SKIP() << "no SDL_mixer device even with the dummy driver: " << error;
    }
    void TearDown() override {
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<SdlAudioMixer> mixer;
};

TEST_F(SdlAudioMixerTest, PlaysAndStopsAVoice) {
    const int voice = mixer->play(tone(2.0f), 0.5f, false);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(mixer->isPlaying(voice));
    mixer->setVolume(voice, 1.0f);
    mixer->stop(voice);
    EXPECT_FALSE(mixer->isPlaying(voice));
}

TEST_F(SdlAudioMixerTest, AnOldVoiceDoesNotAnswerForItsChannelsNextVoice) {
    auto clip = tone(2.0f);
    const int first = mixer->play(clip, 1.0f, true);
    mixer->stop(first);
    const int second = mixer->play(clip, 1.0f, true);  // very likely the same channel
    EXPECT_NE(first, second);
    mixer->stop(first);  // stale: must leave the new voice alone
    EXPECT_TRUE(mixer->isPlaying(second));
    mixer->stop(second);
}

TEST_F(SdlAudioMixerTest, NothingToPlayGivesNoVoice) {
    EXPECT_EQ(mixer->play(nullptr, 1.0f, false), 0);
    EXPECT_EQ(mixer->play(std::make_shared<const AudioClip>(), 1.0f, false), 0);
    mixer->stop(12345);  // unknown ids are ignored
}

TEST_F(SdlAudioMixerTest, MoreSoundsThanChannelsAllPlayOnAndPitchedOnesToo) {
    const auto clip = tone(2.0f);
    auto pitch = [](int i) { return 0.8f + 0.01f * static_cast<float>(i); };
    constexpr int SOUNDS = SdlAudioMixer::FIRST_CHANNELS + 20;
    // Converting a clip to each pitch once takes longer on a busy machine than the clip lasts: done
    // first, so that every sound of the second round is still playing when it is checked.
    for (int i = 0; i < SOUNDS; ++i) mixer->stop(mixer->play(clip, 0.0f, false, pitch(i)));
    SDL_Delay(100);
    std::vector<int> voices;
    for (int i = 0; i < SOUNDS; ++i) voices.push_back(mixer->play(clip, 0.1f, false, pitch(i)));
    EXPECT_GT(mixer->channels(), SdlAudioMixer::FIRST_CHANNELS);
    for (int v : voices) EXPECT_TRUE(v > 0 && mixer->isPlaying(v)) << "a new sound never cuts an old one off";
    for (int v : voices) mixer->stop(v);
}

TEST_F(SdlAudioMixerTest, ALoopFollowsItsPitchAndStops) {
    const int loop = mixer->play(tone(0.2f), 0.5f, true, 0.7f);
    ASSERT_GT(loop, 0);
    for (float pitch : {0.5f, 1.0f, 1.6f}) {
        mixer->setPitch(loop, pitch);
        SDL_Delay(30);  // the sound thread reads the loop at the new rate meanwhile
        EXPECT_TRUE(mixer->isPlaying(loop));
    }
    mixer->stop(loop);
    EXPECT_FALSE(mixer->isPlaying(loop));
}

// A channel a loop has just left goes to the next voice while the sound thread mixes on: the loop's
// state must change hands under the sound thread's lock. The pauses leave the game thread without any
// call into the mixer while the fade ends, as between frames (ThreadSanitizer watches).
TEST_F(SdlAudioMixerTest, AChannelPassesFromALoopToTheNextVoiceWhileTheSoundThreadMixes) {
    const auto clip = tone(0.2f);
    const int background = mixer->play(tone(1.0f), 0.1f, true);
    ASSERT_GT(background, 0);
    for (const bool nextLoops : {false, true}) {
        const int loop = mixer->play(clip, 0.2f, true, 1.3f);
        ASSERT_GT(loop, 0);
        SDL_Delay(30);
        mixer->stop(loop);
        SDL_Delay(80);  // the fade ends on the sound thread, which frees the channel there
        const int next = mixer->play(clip, 0.2f, nextLoops, 0.9f);
        EXPECT_EQ(next & 0xff, loop & 0xff) << "the freed channel is the first free one";
        SDL_Delay(30);
        mixer->stop(next);
        SDL_Delay(80);
    }
    EXPECT_TRUE(mixer->isPlaying(background));
    mixer->stop(background);
}

// SDL's disk driver writes what the device would play into a file, in the device's format (float).
TEST(SdlAudioMixerMaster, SoundsAddingUpPastFullScaleReachTheDeviceLimitedNotClipped) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sdl-master-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    auto mixer = SdlAudioMixer::open(error);
    const bool opened = mixer != nullptr;
    if (opened) {
        const auto clip = tone(1.0f);
        for (int i = 0; i < 8; ++i) mixer->play(clip, 1.0f, false);  // in phase: 1.6 at the top
        mixer->play(clip, 1.0f, true, 1.0f, 0.5f);                   // a loop, read by its channel's effect
        SDL_Delay(200);
        mixer.reset();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (!opened) GTEST_SKIP() << "no SDL disk sound driver: " << error;
    std::vector<float> out(std::filesystem::file_size(file) / sizeof(float));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(out.data(), sizeof(float), out.size(), f), out.size());
    std::fclose(f);
    std::filesystem::remove(file);
    ASSERT_GT(out.size(), 4096u);
    float top = 0.0f;
    for (const float s : out) top = std::max(top, std::fabs(s));
    EXPECT_LE(top, PeakLimiter::THRESHOLD);
    EXPECT_GT(top, 0.8f) << "the sounds reached the device";
}

TEST(SdlAudioMixerOpen, WithoutADeviceItFailsWithAReasonAndPrintsNothing) {
    // ALSA without a sound card is what a server gives; a machine with one has nothing to test here.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string error;
    ::testing::internal::CaptureStderr();
    auto mixer = SdlAudioMixer::open(error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    if (mixer) GTEST_SKIP() << "this machine has an ALSA sound device";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "");
}

}  // namespace

#endif
