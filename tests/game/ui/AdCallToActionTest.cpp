// The house advertisements' calls to action do what they say: "Choose this alley", on the menu's
// banner and on a full-screen card (before Play! or before leaving a match), opens Choose Alley with
// that alley picked. The match's banner offers none: a match is not left from a banner.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/setup/ConnectEnabler.h"
#include "game/ui/AdLink.h"
#include "game/ui/BottomBanner.h"
#include "tests/engine/support/RunUntil.h"
#include "tests/game/support/FakeAds.h"
#include "tests/support/TapButton.h"

using namespace Alleycraft;

namespace {

struct HouseAdRun {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::HouseAdService* ads = nullptr;

    HouseAdRun() {
        engine::HouseAdOptions options = houseAds(3);
        options.loadSeconds = 0.01f;
        ads = &engine::installAds<engine::HouseAdService>(engine, options);
        ads->setUnitIds(adAccount());
        AlleycraftTest::afterAThreeMinuteMatch(engine);
        engine.settings().setInt("LOADINGNumber", 1);
        engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, 3, "practice"); });
        engine.addScene("alley1", [](engine::Engine& e) {
            e.createObject("GameScript").addComponent<GameScript>();
            buildPauseControls(e);
            e.createObject("BottomBanner").addComponent<BottomBanner>();
        });
        engine.addScene("practice", [](engine::Engine&) {});
    }
    ~HouseAdRun() { ConnectEnabler::K_CONNECT_MANAGER = nullptr; }

    void tap(const char* id) { ASSERT_TRUE(TestSupport::tapButton(engine, platform, id)) << id; }
    bool hasControl(const char* name) const {
        for (const auto& c : ads->controls())
            if (c.name == name) return true;
        return false;
    }
    // A tap on one of the advertisement's own controls, by name.
    void tapAd(const char* name) {
        for (const auto& c : ads->controls())
            if (c.name == name) {
                const engine::Vec2 at{c.zone.x + c.zone.width * 0.5f, c.zone.y + c.zone.height * 0.5f};
                platform.scripted().press(at);
                platform.scripted().nextFrame();
                platform.scripted().release(at);
                engine.runFrames(3);
                return;
            }
        ADD_FAILURE() << name << " is not on screen";
    }
    // The alley (from 1) the advertisement on `root` is for, read from its headline "Alley N: ...".
    static int alleyOf(engine::GameObject* root) {
        if (!root) return 0;
        for (const engine::ui::Text* t : root->getComponentsInChildren<engine::ui::Text>())
            if (t->text.starts_with("Alley ")) return std::stoi(t->text.substr(6));
        return 0;
    }
    // The menu is on Choose Alley with alley `alley` picked.
    void expectChooseAlley(int alley) {
        EXPECT_EQ(engine.activeSceneName(), "mainMenu");
        EXPECT_NE(engine.find("AlleyPanel"), nullptr);
        EXPECT_EQ(engine.find("MainPanel"), nullptr);
        EXPECT_EQ(engine.settings().getInt("Alley", 0), alley - 1);
        EXPECT_NE(engine.find("AlleyChosen" + std::to_string(alley)), nullptr);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
    }
};

TEST(AdCallToAction, TheMenuBannersCallToActionOpensChooseAlleyWithItsAlleyPicked) {
    HouseAdRun r;
    r.engine.loadScene("mainMenu");
    ASSERT_TRUE(EngineTest::runUntil(r.engine, [&] { return r.hasControl("AdAction"); }));
    const int alley = HouseAdRun::alleyOf(r.ads->bannerObjects().front());
    ASSERT_GE(alley, 1);
    r.engine.settings().setInt("Alley", alley % 3);  // another alley is the stored choice
    r.tapAd("AdAction");
    r.expectChooseAlley(alley);
}

TEST(AdCallToAction, TheCardBeforePlayOpensChooseAlleyInsteadOfStartingTheMatch) {
    HouseAdRun r;
    r.engine.loadScene("mainMenu");
    ASSERT_TRUE(EngineTest::runUntil(r.engine, [&] { return r.hasControl("AdAction"); }));
    r.engine.runFrames(5);  // the menu's card has loaded too
    r.tap("Play");
    r.tap("PlayStart");
    ASSERT_TRUE(r.ads->cardShowing());
    const int alley = HouseAdRun::alleyOf(r.ads->cardObject());
    ASSERT_GE(alley, 1);
    r.tapAd("AdAction");
    EXPECT_FALSE(r.ads->cardShowing());
    r.expectChooseAlley(alley);
    r.engine.runFrames(30);
    EXPECT_EQ(r.engine.activeSceneName(), "mainMenu");  // no match started behind it
}

TEST(AdCallToAction, TheCardBeforeLeavingAMatchOpensChooseAlleyAndTheMatchsBannerHasNone) {
    for (const char* leave : {"PauseRestart", "PauseMainMenu"}) {
        SCOPED_TRACE(leave);
        HouseAdRun r;
        r.engine.loadScene("alley1");
        ASSERT_TRUE(EngineTest::runUntil(r.engine, [&] { return !r.ads->bannerObjects().empty(); }));
        EXPECT_FALSE(r.hasControl("AdAction"));  // the match's banner: no call to action
        r.tap("Startpause");
        r.tap(leave);
        ASSERT_TRUE(r.ads->cardShowing());
        const int alley = HouseAdRun::alleyOf(r.ads->cardObject());
        r.tapAd("AdAction");
        r.expectChooseAlley(alley);
    }
}

TEST(AdCallToAction, ALinkTheGameDoesNotKnowLeadsNowhere) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.addScene("mainMenu", [](engine::Engine&) {});
    for (const char* link : {"", "alley:", "alley:0", "alley:2x", "shop:1"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(AdLink::follow(engine, link));
        EXPECT_FALSE(AdLink::takeAlleyChoice(engine));
    }
    EXPECT_TRUE(AdLink::follow(engine, AdLink::toAlley(2)));
    EXPECT_TRUE(AdLink::takeAlleyChoice(engine));
    EXPECT_FALSE(AdLink::takeAlleyChoice(engine));  // taken once
}

}  // namespace
