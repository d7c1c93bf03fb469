// Where the lane's sounds sit between the speakers, in a real alley scene seen by its own camera:
// each falling pin's knock by where that pin is on screen, the rolling ball likewise; and the bed of
// alley sound, ducked under a fanfare and silenced by the sound setting.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/audio/AmbienceBed.h"
#include "game/audio/ScreenPan.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"
#include "game/scenes/GameContent.h"

using namespace Alleycraft;
using Kind = engine::RecordingMixer::Event::Kind;

namespace {

struct Alley : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Alley() {
        engine::Log::setEchoToStderr(false);
        registerGameContent(engine);
        engine.loadScene(0);
        engine.runFrame();
        BaseGameManager::connect(true, 1, 1, 0);
        engine.runFrames(30);
    }
    ~Alley() override { engine::Log::setEchoToStderr(true); }
    Pin* pin(int n) {
        for (Pin* p : engine.findObjectsOfType<Pin>())
            if (p->gameObject().name() == "Pin" + std::to_string(n)) return p;
        return nullptr;
    }
};

TEST_F(Alley, EachPinsKnockIsPlacedWhereThatPinIsOnScreen) {
    struct Case {
        int pin;
        int side;  // -1 left of the screen's middle, +1 right, 0 in it
    };
    const Case cases[] = {{7, -1}, {10, 1}, {1, 0}, {4, -1}, {6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pin " + std::to_string(c.pin));
        Pin* p = pin(c.pin);
        ASSERT_NE(p, nullptr);
        platform.mixer().clear();
        // Carried off its spot: the pin's own test finds it down in its next frame.
        p->transform().setPosition(p->transform().position() + engine::Vec3{0.0f, 0.0f, 1.0f});
        engine.runFrames(2);
        ASSERT_TRUE(p->isDown());
        int knocks = 0;
        for (const auto& e : platform.mixer().events())
            if (e.kind == Kind::Play && e.clip == "pinClatter") {
                ++knocks;
                EXPECT_NEAR(e.pan, screenPan(engine, p->transform().position()), 1e-3f);
                if (c.side == 0) {
                    EXPECT_NEAR(e.pan, 0.0f, 0.01f);
                } else {
                    EXPECT_GT(e.pan * static_cast<float>(c.side), 0.02f);
                }
            }
        EXPECT_EQ(knocks, 1);
    }
    // A ball on the lane's left edge sounds from the left, one on its right from the right.
    EXPECT_LT(screenPan(engine, {-0.5f, 0.1f, 10.0f}), -0.1f);
    EXPECT_GT(screenPan(engine, {0.5f, 0.1f, 10.0f}), 0.1f);
}

TEST_F(Alley, TheAmbienceDucksUnderAFanfareAndFollowsTheSoundSetting) {
    AmbienceBed* bed = engine.findObjectOfType<AmbienceBed>();
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(bed->left && bed->right);
    EXPECT_TRUE(bed->left->isPlaying());
    EXPECT_TRUE(bed->right->isPlaying());
    EXPECT_LT(bed->left->pan(), 0.0f);
    EXPECT_GT(bed->right->pan(), 0.0f);
    EXPECT_FLOAT_EQ(bed->volume(), bed->level);

    BaseGameManager::strikeUI();
    engine.runFrames(12);  // 0.2 s: past the attack
    EXPECT_FLOAT_EQ(bed->volume(), bed->level * bed->duckedShare);
    EXPECT_FLOAT_EQ(bed->left->volume(), bed->volume());
    engine.runFrames(static_cast<int>((bed->strikeSeconds + bed->duckRelease) * 60.0f) + 6);
    EXPECT_FLOAT_EQ(bed->volume(), bed->level);

    engine.settings().setFloat("AudioVolume", 0.0f);
    BaseGameManager::toggleAudio();
    engine.runFrame();
    EXPECT_EQ(bed->left->volume(), 0.0f);
    EXPECT_EQ(bed->right->volume(), 0.0f);
    engine.settings().setFloat("AudioVolume", 1.0f);
    BaseGameManager::toggleAudio();
    engine.runFrame();
    EXPECT_FLOAT_EQ(bed->right->volume(), bed->level);
}

}  // namespace
