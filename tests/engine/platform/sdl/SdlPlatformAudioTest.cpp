// The window's sound: on SDL's dummy device audio sources play through SDL_mixer; without any device
// the window still opens and the game runs silent, with one log line of its own and nothing printed
// by the sound libraries.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioMixer.h"
#include "engine/platform/sdl/SdlPlatform.h"

using namespace engine;

namespace {

struct Opened {
    std::unique_ptr<SdlPlatform> platform;
    std::string printed;  // what reached the error stream while the window opened
    std::vector<std::string> log;
};

Opened openWindow(const char* audioDriver) {
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    Log::setEchoToStderr(false);
    Opened o;
    {
        LogCapture capture;
        SdlOptions options;
        options.width = 320;
        options.height = 180;
        options.allowInvisible = true;
        options.fixedFrameDelta = 1.0 / 60.0;
        std::string error;
        ::testing::internal::CaptureStderr();
        o.platform = SdlPlatform::create(options, error);
        o.printed = ::testing::internal::GetCapturedStderr();
        o.log = capture.lines();
    }
    Log::setEchoToStderr(true);
    unsetenv("SDL_AUDIODRIVER");
    return o;
}

// Plays a looped clip on a source of a fresh engine for a few frames; true while it plays.
bool playsThrough(SdlPlatform& platform) {
    Engine engine(platform);
    auto clip = std::make_shared<AudioClip>("hum", 44100, std::vector<float>(4410, 0.1f));
    auto& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.play();
    engine.runFrames(5);
    return source.isPlaying();
}

TEST(SdlPlatformAudio, OnTheDummyDeviceSourcesPlayThroughSdlMixer) {
    Opened o = openWindow("dummy");
    if (!o.platform) GTEST_SKIP() << "no window can be opened here";
    EXPECT_NE(dynamic_cast<SdlAudioMixer*>(&o.platform->audio()), nullptr);
    EXPECT_TRUE(playsThrough(*o.platform));
}

TEST(SdlPlatformAudio, WithoutASoundDeviceTheGameRunsSilentWithOneLogLineAndNothingPrinted) {
    Opened o = openWindow("alsa");  // a server's ALSA has no card
    if (!o.platform) GTEST_SKIP() << "no window can be opened here";
    if (dynamic_cast<SdlAudioMixer*>(&o.platform->audio())) GTEST_SKIP() << "this machine has an ALSA sound device";
    EXPECT_EQ(o.printed, "");
    ASSERT_EQ(o.log.size(), 1u);
    EXPECT_NE(o.log[0].find("no sound device"), std::string::npos) << o.log[0];
    EXPECT_TRUE(playsThrough(*o.platform)) << "the game goes on, silently";
}

}  // namespace

#endif
