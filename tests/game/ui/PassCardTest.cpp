// Pass-and-play in a real alley scene: the hand-over card comes up when the turn passes between two
// humans and holds the game until it is tapped; never against the computer, and never on a platform
// without a player in front of it (headless runs play themselves).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/GameContent.h"
#include "game/ui/PassCard.h"
#include "game/ui/TouchButton2.h"

using namespace engine;
using namespace Alleycraft;

namespace {

struct Match {
    HeadlessPlatform platform;
    Engine engine{platform};
    PassCard* pass = nullptr;

    Match(int humans, int computers, bool interactive) {
        platform.setInteractive(interactive);
        registerGameContent(engine);
        engine.settings().setInt("HumansToSpawn", humans);
        engine.settings().setInt("AisToSpawn", computers);
        engine.loadScene(1);
        engine.advance(0.5);
        pass = engine.findObjectOfType<PassCard>();
    }
    // Player 1's frame, reported without a ball: two empty balls and the cycles after them.
    void firstFrame() {
        for (int ball = 0; ball < 2; ++ball) {
            BaseGameManager::ballHitBowlingPit("bowlingPit");
            engine.advance(10.0);
        }
    }
    bool cardOnScreen() { return TouchButton2::findOnScreen(engine, "PassReady") != nullptr; }
};

}  // namespace

TEST(PassCard, TwoHumansHandTheDeviceOverAndTheGameWaitsForTheTap) {
    Match m(2, 0, true);
    ASSERT_NE(m.pass, nullptr);
    EXPECT_FALSE(m.cardOnScreen());  // not for the first ball
    m.firstFrame();
    ASSERT_TRUE(m.pass->shown());
    EXPECT_TRUE(m.cardOnScreen());
    EXPECT_EQ(m.pass->title->text, "Player 2, your turn");
    EXPECT_EQ(m.engine.time().timeScale(), 0.0f);
    const double frozen = m.engine.time().time();
    m.engine.runFrames(120);
    EXPECT_EQ(m.engine.time().time(), frozen);

    const Vec2 at = TouchButton2::findOnScreen(m.engine, "PassReady")->zoneCentre();
    m.platform.scripted().press(at);
    m.platform.scripted().nextFrame();
    m.platform.scripted().release(at);
    m.engine.runFrames(15);  // past the button's press phase, on real time
    EXPECT_FALSE(m.pass->shown());
    EXPECT_FALSE(m.cardOnScreen());
    EXPECT_EQ(m.engine.time().timeScale(), 1.0f);
}

TEST(PassCard, ResumingFromThePausePanelLeavesTheGameHeldWhileTheCardIsUp) {
    Match m(2, 0, true);
    m.firstFrame();
    ASSERT_TRUE(m.pass->shown());
    // The pause panel's Resume sets the time scale to 1; the card is still waiting for its tap.
    m.engine.setTimeScale(1.0f);
    const double frozen = m.engine.time().time();
    m.engine.runFrames(30);
    EXPECT_TRUE(m.pass->shown());
    EXPECT_EQ(m.engine.time().timeScale(), 0.0f);
    EXPECT_NEAR(m.engine.time().time(), frozen, 1.0 / 60.0 + 1e-9);
}

TEST(PassCard, NeverAgainstTheComputerNorWithoutAPlayerAtTheScreen) {
    struct Case {
        const char* name;
        int humans, computers;
        bool interactive;
    } cases[] = {
        {"against the computer", 1, 1, true},
        {"two humans, headless", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match m(c.humans, c.computers, c.interactive);
        m.firstFrame();
        EXPECT_FALSE(m.pass->shown());
        EXPECT_FALSE(m.cardOnScreen());
        EXPECT_EQ(m.engine.time().timeScale(), 1.0f);
    }
}
