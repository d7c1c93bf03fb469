// The main menu's interstitial gate in front of Play: a loaded advertisement is shown first and the
// match starts when it is closed (the notification coming from the SDK's own thread); an unready one
// is discarded and the match starts at once; one that fails to show still lets the match start; the
// "StartGame" identifier never shows one. The menu's banner goes as Play is pressed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"
#include "game/scenes/MenuScene.h"
#include "game/setup/ConnectEnabler.h"
#include "game/ui/BottomBanner.h"
#include "game/ui/MainMenuState.h"
#include "game/ui/TouchButton2.h"
#include "tests/game/support/FakeAds.h"
#include "tests/support/TapButton.h"

using namespace Alleycraft;
using AlleycraftTest::FakeAdService;
using Hub = Alleycraft::BaseGameManager;

namespace {

// What the menu looked like each time a match was started.
struct ConnectWatcher : Alleycraft::HubComponent {
    std::vector<std::string> seen;
    ConnectWatcher() { subscribeWhileEnabled<Hub::OnConnect>(&ConnectWatcher::onConnect); }
    void onConnect(bool, int lvl, int, int) {
        seen.push_back("connect " + std::to_string(lvl) +
                       (engine().find("PlayOption") ? ", choice shown" : ", choice hidden"));
    }
};

struct GatedMenu {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    FakeAdService& ads = engine::installAds<FakeAdService>(engine);
    ConnectWatcher* watcher = nullptr;

    GatedMenu(bool fills, bool showFails = false) {
        ads.fills = fills;
        ads.showFails = showFails;
        ads.setUnitIds({"banner-unit", "card-unit"});
        AlleycraftTest::afterAThreeMinuteMatch(engine);
        engine.settings().setInt("LOADINGNumber", 1);  // straight to the menu content
        engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, 1, "practice"); });
        engine.addScene("alley1", [](engine::Engine& e) { e.createObject("Alley1"); });
        engine.addScene("practice", [](engine::Engine&) {});
        engine.loadScene("mainMenu");
        engine.runFrame();
        engine::GameObject& o = engine.createObject("Watcher");
        engine.dontDestroyOnLoad(o);
        watcher = &o.addComponent<ConnectWatcher>();
    }
    ~GatedMenu() { ConnectEnabler::K_CONNECT_MANAGER = nullptr; }
    void tap(const char* id) { ASSERT_TRUE(TestSupport::tapButton(engine, platform, id)) << id; }
    void play() {
        tap("Play");
        tap("PlayStart");
    }
};

TEST(MenuGate, ALoadedAdvertisementComesFirstAndTheMatchStartsWhenItIsClosed) {
    GatedMenu m(true);
    EXPECT_EQ(m.ads.lastUnit, "card-unit");
    FakeAdService::Slot* ad = m.ads.last;
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(m.engine.findObjectOfType<BottomBanner>()->banner(), nullptr);
    m.play();
    EXPECT_TRUE(ad->showing);
    EXPECT_TRUE(m.watcher->seen.empty());
    EXPECT_EQ(m.engine.find("PlayOption"), nullptr);
    EXPECT_NE(m.engine.find("LoadingCircle"), nullptr);
    EXPECT_EQ(m.engine.findObjectOfType<MainMenuState>()->myCanvas->sortingOrder, -1);
    EXPECT_EQ(m.engine.findObjectOfType<BottomBanner>()->banner(), nullptr);

    ad->closeFromAnotherThread();
    m.engine.runFrames(2);
    EXPECT_EQ(m.watcher->seen, (std::vector<std::string>{"connect 1, choice hidden"}));
    EXPECT_EQ(m.engine.activeSceneName(), "alley1");
}

TEST(MenuGate, WithoutALoadedAdvertisementThePlayerGoesStraightIn) {
    struct Case {
        bool fills, showFails;
        int shown;
        const char* seen;
    } cases[] = {
        {false, false, 0, "connect 1, choice shown"},  // unready: discarded, the choice stays until the alley loads
        {true, true, 1, "connect 1, choice hidden"},   // failed to show after the gate hid the choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        GatedMenu m(c.fills, c.showFails);
        m.play();
        EXPECT_EQ(m.ads.shown, c.shown);
        EXPECT_EQ(m.watcher->seen, (std::vector<std::string>{c.seen}));
        EXPECT_EQ(m.engine.activeSceneName(), "alley1");
    }
}

TEST(MenuGate, StartGameNeverShowsAnAdvertisement) {
    GatedMenu m(true);
    m.tap("SinglePlayer");
    m.tap("StartGame");
    EXPECT_EQ(m.ads.shown, 0);
    EXPECT_EQ(m.watcher->seen, (std::vector<std::string>{"connect 1, choice hidden"}));
    EXPECT_EQ(m.engine.activeSceneName(), "alley1");
}

}  // namespace
