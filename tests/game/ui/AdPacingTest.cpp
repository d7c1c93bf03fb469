// How often a full-screen advertisement comes, through the real gates of the main menu and the pause
// panel: none before the run's first match, then at most one per three minutes of play on the game
// clock; time spent paused is not play.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/GameScript.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/setup/ConnectEnabler.h"
#include "game/ui/AdPacing.h"
#include "tests/game/support/FakeAds.h"
#include "tests/support/TapButton.h"

using namespace Alleycraft;
using AlleycraftTest::FakeAdService;

namespace {

struct PlayedRun {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    FakeAdService& ads = engine::installAds<FakeAdService>(engine);

    PlayedRun() {
        ads.setUnitIds({"banner-unit", "card-unit"});
        engine.settings().setInt("LOADINGNumber", 1);
        engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, 1, "practice"); });
        engine.addScene("alley1", [](engine::Engine& e) {
            e.createObject("GameScript").addComponent<GameScript>();
            buildPauseControls(e);
        });
        engine.addScene("practice", [](engine::Engine&) {});
        engine.loadScene("mainMenu");
        engine.runFrame();
    }
    ~PlayedRun() { ConnectEnabler::K_CONNECT_MANAGER = nullptr; }

    double clock() const { return engine.time().time(); }
    void tap(const char* id) { ASSERT_TRUE(TestSupport::tapButton(engine, platform, id)) << id; }
    // Runs `seconds` of frames in big steps (paused or not, as the game stands), then back to 60 a second.
    void wait(double seconds) {
        platform.setFrameDelta(0.25);
        engine.runFrames(static_cast<int>(seconds / 0.25));
        platform.setFrameDelta(1.0 / 60.0);
    }
    // Leaves the match through the pause panel; true when a card came first (it is closed at once).
    bool leave(const char* button) {
        const int before = ads.shown;
        tap("Startpause");
        tap(button);
        if (ads.shown == before) return false;
        EXPECT_TRUE(ads.last && ads.last->showing);
        if (ads.last) ads.last->closeFromAnotherThread();
        engine.runFrames(2);
        return true;
    }
};

TEST(AdPacing, NoCardBeforeTheFirstMatchThenOnePerThreeMinutesOfPlayOnTheGameClock) {
    PlayedRun r;
    // Three minutes on the menu are not a match: Play goes straight in.
    r.wait(200.0);
    r.tap("Play");
    r.tap("PlayStart");
    EXPECT_EQ(r.ads.shown, 0);
    ASSERT_EQ(r.engine.activeSceneName(), "alley1");
    const double matchStart = r.clock();

    // 100 s of play, then five minutes paused: the game clock stands, so Restart is still too soon.
    r.wait(100.0);
    r.tap("Startpause");
    const double paused = r.clock();
    r.wait(300.0);
    EXPECT_DOUBLE_EQ(r.clock(), paused);
    r.tap("closepause");
    EXPECT_FALSE(r.leave("PauseRestart"));
    ASSERT_EQ(r.engine.activeSceneName(), "alley1");

    // Past three minutes of play since the first match began: one card before Main Menu.
    r.wait(AdPacing::CARD_INTERVAL - (r.clock() - matchStart) + 1.0);
    EXPECT_TRUE(r.leave("PauseMainMenu"));
    EXPECT_EQ(r.ads.shown, 1);
    ASSERT_EQ(r.engine.activeSceneName(), "mainMenu");

    // Straight back in: too soon after that card.
    r.tap("Play");
    r.tap("PlayStart");
    EXPECT_EQ(r.ads.shown, 1);
    ASSERT_EQ(r.engine.activeSceneName(), "alley1");
    const double lastCard = r.clock() - 1.0;  // about when the card was shown, a few taps ago
    r.wait(AdPacing::CARD_INTERVAL - (r.clock() - lastCard) - 10.0);
    EXPECT_FALSE(r.leave("PauseRestart"));
    r.wait(12.0);
    EXPECT_TRUE(r.leave("PauseRestart"));
    EXPECT_EQ(r.ads.shown, 2);
}

TEST(AdPacing, TheRuleOnItsOwn) {
    AdPacing pacing;
    EXPECT_FALSE(pacing.allowsCard(1000.0));  // no match yet
    pacing.matchBegun(10.0);
    pacing.matchBegun(50.0);  // later matches do not move the count
    EXPECT_FALSE(pacing.allowsCard(10.0 + AdPacing::CARD_INTERVAL - 0.01));
    EXPECT_TRUE(pacing.allowsCard(10.0 + AdPacing::CARD_INTERVAL));
    pacing.cardShown(400.0);
    EXPECT_FALSE(pacing.allowsCard(579.0));
    EXPECT_TRUE(pacing.allowsCard(580.0));
}

}  // namespace
