// Audio sources on the headless mixer: one-shots beside the clip, the volume that follows every voice,
// stop and disable, and one-shots that end on game time at their pitch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> clip(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(name, 44100,
                                             std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
}

struct SourceFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    GameObject& object = engine.createObject("Speaker");
    AudioSource& source = object.addComponent<AudioSource>();

    const std::vector<RecordingMixer::Event>& events() { return platform.mixer().events(); }
    int count(RecordingMixer::Event::Kind kind) {
        int n = 0;
        for (const auto& e : events()) n += e.kind == kind;
        return n;
    }
};

TEST_F(SourceFixture, OneShotsOverlapEachOtherAndTheClipWithoutStoppingAnything) {
    source.clip = clip("rumble", 1.0f);
    source.loop = true;
    source.play();
    for (int i = 0; i < 12; ++i) source.playOneShot(clip("knock", 0.5f));
    EXPECT_EQ(count(RecordingMixer::Event::Play), 13);
    EXPECT_EQ(count(RecordingMixer::Event::Stop), 0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 12);
    EXPECT_TRUE(events().front().loop);
    EXPECT_FALSE(events().back().loop);

    // Stop ends the clip only; disabling the source silences the one-shots too.
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 12);
    source.setEnabled(false);
    EXPECT_EQ(count(RecordingMixer::Event::Stop), 13);
    source.playOneShot(clip("knock", 0.5f));
    source.play();
    EXPECT_EQ(count(RecordingMixer::Event::Play), 13) << "a disabled source plays nothing";
}

TEST_F(SourceFixture, VolumeScalesTheClipAndEveryOneShotAtOnce) {
    source.clip = clip("rumble", 1.0f);
    source.loop = true;
    source.setVolume(0.8f);
    source.play();
    source.playOneShot(clip("knock", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(events()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(events()[1].volume, 0.4f);
    platform.mixer().clear();
    source.setVolume(0.0f);
    ASSERT_EQ(count(RecordingMixer::Event::Volume), 2);
    for (const auto& e : events()) EXPECT_EQ(e.volume, 0.0f) << e.clip;
    source.setVolume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f) << "volumes stay within 0..1";
}

TEST_F(SourceFixture, AOneShotEndsAfterItsLengthAtItsPitchAndALoopFollowsPitchChanges) {
    source.setPitch(2.0f);
    source.playOneShot(clip("knock", 0.5f));  // 0.25 s at twice the rate
    engine.advance(0.2);
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    engine.advance(0.1);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_FLOAT_EQ(events().front().pitch, 2.0f);

    source.clip = clip("rumble", 0.1f);
    source.loop = true;
    source.play();
    engine.advance(1.0);
    EXPECT_TRUE(source.isPlaying()) << "a loop plays until stopped";
    source.setPitch(1.25f);
    EXPECT_EQ(events().back().kind, RecordingMixer::Event::Pitch);
    EXPECT_FLOAT_EQ(events().back().pitch, 1.25f);
}

TEST_F(SourceFixture, NothingToPlayPlaysNothing) {
    source.play();
    source.playOneShot(nullptr);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace

// A long headless run keeps only the recent part of the log, so memory stays flat over many matches.
TEST(RecordingMixer, KeepsAtMostItsLimitOfEventsTheNewestLast) {
    RecordingMixer mixer;
    const int voice = mixer.play(clip("rumble", 1.0f), 1.0f, true);
    const int changes = static_cast<int>(RecordingMixer::MAX_EVENTS) + 10;
    for (int i = 1; i <= changes; ++i) mixer.setVolume(voice, static_cast<float>(i) / static_cast<float>(changes));
    EXPECT_LE(mixer.events().size(), RecordingMixer::MAX_EVENTS);
    EXPECT_GE(mixer.events().size(), RecordingMixer::MAX_EVENTS / 2);
    EXPECT_EQ(mixer.events().back().kind, RecordingMixer::Event::Volume);
    EXPECT_EQ(mixer.events().back().volume, 1.0f);
}

// A clip made on first read: its length is known before, nothing is made by a mixer that only keeps a
// log, a device or recording makes it once, and a maker that misses its count is fitted and logged.
TEST(DeferredClip, IsMadeOnceByTheFirstReadOnly) {
    int made = 0;
    auto clip = std::make_shared<const AudioClip>("later", 1000, 500, [&made] {
        ++made;
        return std::vector<float>(500, 0.5f);
    });
    EXPECT_FALSE(clip->made());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    RecordingMixer log;
    ASSERT_FALSE(log.readsSamples());
    const int voice = log.play(clip, 1.0f, false);
    log.advance(0.4);
    EXPECT_TRUE(log.isPlaying(voice));
    log.advance(0.2);
    EXPECT_FALSE(log.isPlaying(voice));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->samples().size(), 500u);
    EXPECT_EQ(clip->samples()[7], 0.5f);
    EXPECT_TRUE(clip->made());
    EXPECT_EQ(made, 1);
}

TEST(DeferredClip, KeepsTheLengthItPromised) {
    for (const std::size_t given : {std::size_t{300}, std::size_t{700}}) {
        LogCapture capture;
        AudioClip clip("miscounted", 1000, 500, [given] { return std::vector<float>(given, 0.25f); });
        ASSERT_EQ(clip.samples().size(), 500u) << given;
        EXPECT_EQ(clip.samples().back(), given < 500 ? 0.0f : 0.25f);
        EXPECT_EQ(capture.count(LogLevel::Warning), 1) << given;
    }
}
