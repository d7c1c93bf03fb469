// The sound cues on the real scoreboard and the real synthesized clips: which clip each event plays,
// the volume appliers and the sound toggle, the start-up player, the button click.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/audio/AudioHelper.h"
#include "game/audio/AudioVolume.h"
#include "game/audio/PlayOnStart.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scenes/SoundAssets.h"

using namespace Alleycraft;
using Hub = BaseGameManager;
using Kind = engine::RecordingMixer::Event::Kind;
using Strings = std::vector<std::string>;

namespace {

struct Cues : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    AudioHelper* cues = nullptr;

    Cues() {
        GameScript::MAX_NOM_FRAMES = 9;
        buildScoreSheet(engine);
        SoundAssets::addSoundCues(engine);
        engine.runFrame();
        cues = engine.findObjectOfType<AudioHelper>();
    }
    engine::AudioSource& source() { return *cues->getComponent<engine::AudioSource>(); }
    // The clips started while `what` ran, in order.
    Strings played(const std::function<void()>& what) {
        platform.mixer().clear();
        what();
        Strings out;
        for (const auto& e : platform.mixer().events())
            if (e.kind == Kind::Play) out.push_back(e.clip);
        return out;
    }
    void store(float audioVolume) { engine.settings().setFloat("AudioVolume", audioVolume); }
};

struct CueCase {
    const char* name;
    std::function<void()> raise;
    Strings clips;
};

TEST_F(Cues, EachEventPlaysItsClip) {
    const std::vector<CueCase> cases = {
        {"a plain seven", [] { Hub::setScore(0, 1, 7, false, 0); }, {"count7"}},
        {"a strike, no count", [] { Hub::setScore(1, 1, 10, false, 0); }, {"strike"}},
        {"a gutter ball, no count", [] { Hub::setScore(2, 1, 0, true, 0); }, {"gutter"}},
        {"a zero that is no gutter ball", [] { Hub::setScore(3, 1, 0, false, 0); }, {"count0"}},
        {"a spare",
         [] {
             Hub::setScore(4, 1, 4, false, 0);
             Hub::setScore(4, 2, 6, false, 0);
         },
         {"count4", "spare"}},
        {"the launch", [] { Hub::fireBall(); }, {"launch"}},
        {"a button", [] { Hub::buttonPress("Pause"); }, {"click"}},
        {"a gutter contact is no cue", [] { Hub::gutterBall(); }, {}},
    };
    for (const CueCase& c : cases) EXPECT_EQ(played(c.raise), c.clips) << c.name;
}

TEST_F(Cues, AStrikesPinsClatterOneByOneAllAtOnceEachAtItsOwnPitch) {
    const Strings clips = played([] {
        for (int pin = 0; pin < 10; ++pin) Hub::pinDown();
        Hub::setScore(0, 1, 10, false, 0);
    });
    Strings expected(10, "pinClatter");
    expected.push_back("strike");
    EXPECT_EQ(clips, expected);
    EXPECT_EQ(source().oneShotsPlaying(), 11) << "no cue cuts another off";
    std::set<float> pitches;
    for (const auto& e : platform.mixer().events()) pitches.insert(e.pitch);
    EXPECT_GE(pitches.size(), 9u) << "ten pins do not sound like one sample ten times";
}

TEST_F(Cues, CountsBeyondTheClipsAndEmptySlotsPlayNothing) {
    cues->onPinKnockDownAC.resize(7);  // counts 0..6 only
    EXPECT_EQ(played([] { Hub::pinKnockDown(7); }), Strings{});
    EXPECT_EQ(played([] { Hub::pinKnockDown(6); }), Strings{"count6"});
    EXPECT_EQ(played([] { Hub::pinKnockDown(-1); }), Strings{});
    cues->onStrikeAC = nullptr;
    EXPECT_EQ(played([] { Hub::strikeUI(); }), Strings{});
}

TEST_F(Cues, WithoutAnAudioSourceOnItsObjectTheCuePlayerDoesNothing) {
    engine.destroy(source());
    engine.runFrame();
    EXPECT_EQ(played([] {
                  Hub::fireBall();
                  Hub::pinDown();
                  Hub::strikeUI();
                  Hub::pinKnockDown(3);
              }),
              Strings{});
}

TEST_F(Cues, TheToggleSilencesTheCuesAtOnceAndRestoresThemExactly) {
    Hub::strikeUI();  // still sounding when the toggle comes
    store(0.0f);
    Hub::toggleAudio();
    EXPECT_EQ(source().volume(), 0.0f);
    for (const auto& e : platform.mixer().events()) {
        if (e.kind == Kind::Volume) {
            EXPECT_EQ(e.volume, 0.0f);
        }
    }
    played([] { Hub::fireBall(); });
    EXPECT_EQ(platform.mixer().events().back().volume, 0.0f);
    store(1.0f);
    Hub::toggleAudio();
    EXPECT_EQ(source().volume(), 1.0f);
}

// --- the volume applier on its own -----------------------------------------------------------------

struct Applier : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};

    // A live object with a source at `volume` and an applier, created now.
    engine::AudioSource& speaker(float volume) {
        engine::GameObject& o = engine.createObject("Speaker");
        auto& s = o.addComponent<engine::AudioSource>();
        s.setVolume(volume);
        o.addComponent<AudioVolume>();
        return s;
    }
    void toggleTo(float stored) {
        engine.settings().setFloat("AudioVolume", stored);
        Hub::toggleAudio();
    }
};

TEST_F(Applier, NothingStoredKeepsTheSourcesVolumeAndTogglesSwitchBetweenItAndSilence) {
    engine::AudioSource& s = speaker(0.8f);
    EXPECT_FLOAT_EQ(s.volume(), 0.8f) << "read with default 1";
    for (float stored : {0.0f, 1.0f, 0.0f, 1.0f}) {
        toggleTo(stored);
        EXPECT_FLOAT_EQ(s.volume(), 0.8f * stored) << stored;
    }
}

TEST_F(Applier, OneCreatedWhileMutedStartsSilentAndComesBackToItsOwnVolume) {
    engine.settings().setFloat("AudioVolume", 0.0f);
    engine::AudioSource& s = speaker(0.6f);
    EXPECT_EQ(s.volume(), 0.0f);
    toggleTo(1.0f);
    EXPECT_FLOAT_EQ(s.volume(), 0.6f);
}

TEST_F(Applier, ADisabledApplierMissesTogglesUntilTheNextOneWhileEnabled) {
    engine::AudioSource& s = speaker(0.5f);
    AudioVolume& applier = *s.getComponent<AudioVolume>();
    applier.setEnabled(false);
    toggleTo(0.0f);
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
    applier.setEnabled(true);
    EXPECT_FLOAT_EQ(s.volume(), 0.5f) << "enabling again reads nothing";
    Hub::toggleAudio();
    EXPECT_EQ(s.volume(), 0.0f);
}

TEST_F(Applier, WithoutASourceNothingChanges) {
    engine.createObject("Silent").addComponent<AudioVolume>();
    toggleTo(0.0f);
    EXPECT_TRUE(platform.mixer().events().empty());
}

TEST(PlayOnStart, StartsItsSourceOnceBeforeTheFirstFrameAndWithoutOneDoesNothing) {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::GameObject& ambience = engine.createObject("Ambience");
    auto& source = ambience.addComponent<engine::AudioSource>();
    source.clip = SoundAssets::sounds().rolling;
    source.loop = true;
    ambience.addComponent<PlayOnStart>();
    engine.createObject("Mute").addComponent<PlayOnStart>();
    EXPECT_TRUE(platform.mixer().events().empty());
    engine.runFrames(3);
    ASSERT_EQ(platform.mixer().events().size(), 1u);
    EXPECT_EQ(platform.mixer().events()[0].clip, "rolling");
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace

// Each clip's length is known before its samples are made, from the length its recipe is given: a
// recipe that made another count would be cut or padded (and logged), which no clip may need.
TEST(GameSounds, MakeTheLengthsTheyPromise) {
    engine::LogCapture capture;
    const GameSounds g = SoundAssets::synthesize();
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0) << (capture.lines().empty() ? "" : capture.lines()[0]);
    for (const auto& clip : {g.rolling, g.pinClatter, g.strike, g.gutter, g.counts[0], g.counts[9], g.ambienceLeft}) {
        EXPECT_TRUE(clip->made()) << clip->name;
        EXPECT_GT(clip->length(), 0.03f) << clip->name;
    }
    EXPECT_NEAR(g.rolling->length(), 1.2f, 1e-3f);
    EXPECT_NEAR(g.strike->length(), 1.8f, 1e-3f);
}
