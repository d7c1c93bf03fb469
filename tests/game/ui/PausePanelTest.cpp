// The pause controls of an alley: pausing and resuming through the panel's buttons and Escape, the
// sound toggle, the keyboard panel, the sliding tip, and the interstitial gate in front of Restart and
// Main Menu (loaded, unready, closed from the SDK's own thread, failing to show).

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/ui/PausePanel.h"
#include "game/ui/TestGUI.h"
#include "game/ui/TouchButton2.h"
#include "tests/game/support/FakeAds.h"

using namespace engine;
using namespace Alleycraft;
using AlleycraftTest::FakeAdService;
using engine::ui::RectTransform;
using engine::ui::Text;
using Hub = Alleycraft::BaseGameManager;

namespace {

// An alley with nothing but its pause controls, and an empty main menu.
struct PauseScreen {
    HeadlessPlatform platform;
    Engine engine{platform};
    FakeAdService* ads = nullptr;
    PauseControls ui;
    int alleyLoads = 0;

    explicit PauseScreen(bool fakeAds = false, bool fills = true) {
        if (fakeAds) {
            ads = &installAds<FakeAdService>(engine);
            ads->setUnitIds({"banner-unit", "card-unit"});
            ads->fills = fills;
            AlleycraftTest::afterAThreeMinuteMatch(engine);
        }
        engine.addScene("mainMenu", [](Engine&) {});
        engine.addScene("alley1", [this](Engine& e) {
            ++alleyLoads;
            ui = buildPauseControls(e);
        });
        engine.loadScene(1);
        engine.runFrame();
    }
    PausePanel& panel() { return *ui.controller; }
    bool panelShown() const { return ui.panel->activeSelf(); }
    float timeScale() const { return engine.time().timeScale(); }
    // A left click in the middle of the named button; frames run until its press has fired.
    void click(const std::string& name) {
        GameObject* o = engine.find(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        const Rect z = o->getComponent<TouchButton2>()->getTouchZone();
        const Vec2 centre{z.x + z.width * 0.5f, z.y + z.height * 0.5f};
        platform.scripted().press(centre);
        platform.scripted().nextFrame();
        platform.scripted().release(centre);
        engine.runFrames(12);  // past the 0.125 s press phase
    }
    void key(const char* name) {
        platform.scripted().key(name);
        engine.runFrame();
    }
};

TEST(PausePanel, ThePauseButtonPausesAndResumeResumesWhileTheButtonsRunOnRealTime) {
    PauseScreen s;
    EXPECT_FALSE(s.panelShown());
    s.click("Startpause");
    EXPECT_TRUE(s.panelShown());
    EXPECT_EQ(s.timeScale(), 0.0f);
    const double frozen = s.engine.time().time();
    s.engine.runFrames(60);
    EXPECT_EQ(s.engine.time().time(), frozen);
    s.click("closepause");  // a button still fires while the game stands still
    EXPECT_FALSE(s.panelShown());
    EXPECT_EQ(s.timeScale(), 1.0f);
}

TEST(PausePanel, PauseFlipsOnlyTheTimeScale) {
    struct Case {
        std::vector<const char*> ids;
        float scale;
        bool shown;
    } cases[] = {
        {{"Pause"}, 0.0f, false},
        {{"Pause", "Pause"}, 1.0f, false},
        {{"Startpause", "Pause"}, 1.0f, true},
        {{"Startpause", "closepause"}, 1.0f, false},
    };
    for (const Case& c : cases) {
        PauseScreen s;
        LogCapture log;
        std::string trace;
        for (const char* id : c.ids) {
            trace += std::string(id) + " ";
            Hub::buttonPress(id);
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(s.timeScale(), c.scale);
        EXPECT_EQ(s.panelShown(), c.shown);
        EXPECT_EQ(log.lines().size(),
                  static_cast<size_t>(std::count(c.ids.begin(), c.ids.end(), std::string("Pause"))));
        for (const std::string& line : log.lines()) EXPECT_EQ(line, "Wwww");
    }
    PauseScreen s;
    s.engine.setTimeScale(0.5f);
    s.panel().togglePause();
    EXPECT_EQ(s.timeScale(), 0.5f);
}

// Escape, and a phone's or the browser's back (held by the game during a match, let go after it).
TEST(PausePanel, EscapeAndBackOpenAndCloseThePanelButNotOnceTheMatchIsOver) {
    for (const char* key : {"escape", PausePanel::BACK_KEY}) {
        SCOPED_TRACE(key);
        PauseScreen s;
        EXPECT_TRUE(Display::of(s.engine).backButtonCaptured());
        s.key(key);
        EXPECT_TRUE(s.panelShown());
        EXPECT_EQ(s.timeScale(), 0.0f);
        s.key(key);
        EXPECT_FALSE(s.panelShown());
        EXPECT_EQ(s.timeScale(), 1.0f);
        s.ui.pauseButton->setActive(false);  // the results panel has taken over
        s.key(key);
        EXPECT_FALSE(s.panelShown());
        EXPECT_EQ(s.timeScale(), 1.0f);
        s.engine.loadScene("mainMenu");
        s.engine.runFrame();
        EXPECT_FALSE(Display::of(s.engine).backButtonCaptured()) << "the menu lets the back action leave";
    }
}

TEST(PausePanel, TheSoundToggleOnAFreshInstallStoresOneFirstAndShowsWhatIsHeard) {
    PauseScreen s;
    int raised = 0;
    struct Counter : Alleycraft::HubComponent {
        int* n = nullptr;
        Counter() { subscribeWhileEnabled<Hub::OnToggleAudio>(&Counter::heard); }
        void heard() { ++*n; }
    };
    s.engine.createObject("Counter").addComponent<Counter>().n = &raised;
    const Text* label = s.panel().audioLabel;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(s.engine.settings().hasKey("AudioVolume"));
    EXPECT_EQ(label->text, "Sound: On");
    s.click("Startpause");
    // The toggle reads a fresh install as the sound side does, on: the first tap mutes.
    const char* shown[] = {"Sound: Off", "Sound: On", "Sound: Off"};
    const float stored[] = {0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        s.click("AudioToggle");
        EXPECT_EQ(s.engine.settings().getFloat("AudioVolume", -1.0f), stored[i]);
        EXPECT_EQ(raised, i + 1);
        EXPECT_EQ(label->text, shown[i]);
    }
}

TEST(PausePanel, TheResultsButtonsOnlyRestoreTheTimeScaleHereWhileOnButtonClickAlsoLeaves) {
    PauseScreen s;
    LogCapture log;
    s.panel().startpause();
    Hub::buttonPress("Restart");
    EXPECT_EQ(s.timeScale(), 1.0f);
    s.panel().startpause();
    Hub::buttonPress("Main Menu");
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_TRUE(log.contains("나야"));
    s.engine.runFrame();
    EXPECT_EQ(s.engine.activeSceneName(), "alley1");  // the results panel, not this, leaves the match

    s.panel().onButtonClick("Restart");
    s.engine.runFrame();
    EXPECT_EQ(s.alleyLoads, 2);
    s.panel().onButtonClick("Main Menu");
    s.engine.runFrame();
    EXPECT_EQ(s.engine.activeSceneName(), "mainMenu");
    EXPECT_FALSE(s.engine.settings().hasKey("LOADINGNumber"));
}

TEST(PausePanel, TheTipSlidesOnGameTimeAndLeavesAfterThreeSeconds) {
    PauseScreen s;
    s.panel().startpause();
    s.panel().moveDown();
    RectTransform& tip = *s.panel().rectTransform;
    const Vec2 below = tip.anchoredPosition;
    EXPECT_EQ(below, (Vec2{0.0f, -1200.0f}));
    s.engine.runFrames(120);  // two real seconds, paused
    EXPECT_EQ(tip.anchoredPosition, below);
    s.panel().closepause();
    s.engine.advance(1.5);
    EXPECT_NEAR(tip.anchoredPosition.y, 200.0f, 1.0f);
    EXPECT_NEAR(s.panel().canvasGroup->alpha, 1.0f, 0.01f);
    s.engine.advance(1.6);  // 3 s after the slide in, it slides out
    EXPECT_LT(tip.anchoredPosition.y, 200.0f);
    s.engine.advance(1.0);
    EXPECT_NEAR(tip.anchoredPosition.y, -1200.0f, 1.0f);
    EXPECT_NEAR(s.panel().canvasGroup->alpha, 0.0f, 0.01f);
}

TEST(PausePanel, HowToBowlResumesAndSlidesTheTipIn) {
    PauseScreen s;
    s.click("Startpause");
    s.click("PauseHelp");
    EXPECT_FALSE(s.panelShown());
    EXPECT_EQ(s.timeScale(), 1.0f);
    s.engine.advance(1.5);
    EXPECT_NEAR(s.panel().rectTransform->anchoredPosition.y, 200.0f, 1.0f);
}

TEST(TestGUI, SpaceSlidesThePanelOutAndBackIn) {
    PauseScreen s;
    ASSERT_NE(s.ui.keysPanel, nullptr);
    TestGUI& gui = *s.ui.keysPanel;
    LogCapture log;
    s.key("space");
    EXPECT_TRUE(gui.buttonstate);
    s.engine.advance(1.2);
    EXPECT_NEAR(gui.rectTransform->anchoredPosition.y, -1000.0f, 1.0f);
    EXPECT_NEAR(gui.canvasGroup->alpha, 0.0f, 0.01f);
    s.key("space");
    EXPECT_FALSE(gui.buttonstate);
    s.engine.advance(1.2);
    EXPECT_NEAR(gui.rectTransform->anchoredPosition.y, 0.0f, 1.0f);
    EXPECT_NEAR(gui.canvasGroup->alpha, 1.0f, 0.01f);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"스페이스 키 누르는 중", "스페이스 키 누르는 중"}));
}

// At game over the keys panel slides out of the results panel's way by itself, and space brings it
// back all the same.
TEST(TestGUI, TheKeysGiveWayToTheResults) {
    PauseScreen s;
    TestGUI& gui = *s.ui.keysPanel;
    Hub::gameover(true);
    s.engine.advance(1.2);
    EXPECT_TRUE(gui.buttonstate);
    EXPECT_NEAR(gui.canvasGroup->alpha, 0.0f, 0.01f);
    EXPECT_NEAR(gui.rectTransform->anchoredPosition.y, -1000.0f, 1.0f);
    s.key("space");
    s.engine.advance(1.2);
    EXPECT_FALSE(gui.buttonstate);
    EXPECT_NEAR(gui.canvasGroup->alpha, 1.0f, 0.01f);
    // Slid out by the player before the end: it stays out.
    s.key("space");
    s.engine.advance(1.2);
    Hub::gameover(true);
    s.engine.advance(1.2);
    EXPECT_TRUE(gui.buttonstate);
    EXPECT_NEAR(gui.canvasGroup->alpha, 0.0f, 0.01f);
}

// A match that ends while the panel is off (a replay is showing) slides it out once it is back; a panel
// the player brought back after the end stays where it is when a replay gives it back.
TEST(TestGUI, TheKeysGiveWayToTheResultsOfAMatchThatEndedWhileTheyWereOff) {
    PauseScreen s;
    TestGUI& gui = *s.ui.keysPanel;
    s.engine.createObject("Match").addComponent<GameScript>();
    s.engine.runFrame();
    gui.gameObject().setActive(false);
    Hub::gameover(true);
    gui.gameObject().setActive(true);
    s.engine.advance(1.2);
    EXPECT_TRUE(gui.buttonstate);
    EXPECT_NEAR(gui.canvasGroup->alpha, 0.0f, 0.01f);
    s.key("space");
    s.engine.advance(1.2);
    gui.gameObject().setActive(false);
    gui.gameObject().setActive(true);
    s.engine.advance(1.2);
    EXPECT_FALSE(gui.buttonstate);
    EXPECT_NEAR(gui.canvasGroup->alpha, 1.0f, 0.01f);
}

// --- the gate in front of Restart and Main Menu ---------------------------------------------------

struct Leaving {
    const char* button;
    const char* destination;
};
const Leaving LEAVING[] = {{"PauseRestart", "alley1"}, {"PauseMainMenu", "mainMenu"}};

TEST(PausePanelGate, WithALoadedAdvertisementTheMatchIsLeftOnlyWhenItIsClosed) {
    for (const Leaving& l : LEAVING) {
        SCOPED_TRACE(l.button);
        PauseScreen s(true);
        ASSERT_NE(s.ads->last, nullptr);
        EXPECT_EQ(s.ads->lastUnit, "card-unit");
        FakeAdService::Slot* ad = s.ads->last;
        s.click("Startpause");
        s.click(l.button);
        EXPECT_TRUE(ad->showing);
        EXPECT_FALSE(s.panelShown());
        EXPECT_EQ(s.panel().myCanvas->sortingOrder, -1);
        EXPECT_EQ(s.timeScale(), 1.0f);  // the match runs on behind the advertisement
        EXPECT_EQ(s.alleyLoads, 1);
        EXPECT_EQ(s.engine.activeSceneName(), "alley1");
        // The menu skips its loading screen whether or not an advertisement came first.
        EXPECT_EQ(s.engine.settings().getInt("LOADINGNumber", 0), std::string(l.destination) == "mainMenu" ? 1 : 0);

        ad->closeFromAnotherThread();
        s.engine.runFrame();
        EXPECT_EQ(s.engine.activeSceneName(), l.destination);
        EXPECT_EQ(s.alleyLoads, std::string(l.destination) == "alley1" ? 2 : 1);
    }
}

TEST(PausePanelGate, TheIdentifierPathAndOnButtonClickNeverShowAnAdvertisementEvenWhenOneIsLoaded) {
    PauseScreen s(true);
    ASSERT_NE(s.ads->last, nullptr);
    ASSERT_TRUE(s.ads->last->isLoaded());
    s.panel().startpause();
    Hub::buttonPress("Restart");
    Hub::buttonPress("Main Menu");
    s.engine.runFrame();
    EXPECT_EQ(s.ads->shown, 0);
    s.panel().onButtonClick("Restart");
    s.engine.runFrame();
    EXPECT_EQ(s.alleyLoads, 2);
    EXPECT_EQ(s.ads->shown, 0);
    s.panel().onButtonClick("Main Menu");
    s.engine.runFrame();
    EXPECT_EQ(s.engine.activeSceneName(), "mainMenu");
    EXPECT_EQ(s.ads->shown, 0);
}

TEST(PausePanelGate, AnUnreadyAdvertisementIsDiscardedAndTheMatchIsLeftAtOnce) {
    for (const Leaving& l : LEAVING) {
        SCOPED_TRACE(l.button);
        PauseScreen s(true, false);
        ASSERT_NE(s.ads->last, nullptr);
        s.click("Startpause");
        s.click(l.button);
        EXPECT_EQ(s.ads->shown, 0);
        EXPECT_EQ(s.engine.activeSceneName(), l.destination);
        EXPECT_EQ(s.timeScale(), 1.0f);
    }
}

TEST(PausePanelGate, TheClosedNotificationFromTheSdksThreadContinuesOnTheGameThreadBeforeTheGameRuns) {
    PauseScreen s(true);
    std::vector<std::string> order;
    const std::thread::id game = std::this_thread::get_id();
    struct Watcher : Component {
        std::vector<std::string>* order = nullptr;
        void update() override { order->push_back("update in " + engine().activeSceneName()); }
    };
    // Kept across the load, so it tells in which frame the new scene arrived.
    GameObject& watcher = s.engine.createObject("Watcher");
    s.engine.dontDestroyOnLoad(watcher);
    watcher.addComponent<Watcher>().order = &order;
    s.panel().onButtonMainMenu();
    FakeAdService::Slot* ad = s.ads->last;
    ASSERT_TRUE(ad && ad->showing);
    ad->setOnClosed([&](Interstitial& sender, const AdEventArgs& args) {
        order.push_back(std::this_thread::get_id() == game ? "closed on the game thread" : "closed elsewhere");
        s.panel().HandleOnAdClosed(sender, args);
    });
    s.engine.runFrame();
    order.clear();
    ad->closeFromAnotherThread();
    EXPECT_TRUE(order.empty());
    s.engine.runFrame();  // delivered first, the scene is loaded at this frame's end
    s.engine.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"closed on the game thread", "update in alley1", "update in mainMenu"}));
}

TEST(PausePanelGate, AnAdvertisementThatFailsToShowStillLeavesTheMatch) {
    for (const Leaving& l : LEAVING) {
        SCOPED_TRACE(l.button);
        PauseScreen s(true);
        s.ads->showFails = true;
        s.click("Startpause");
        s.click(l.button);
        EXPECT_EQ(s.ads->shown, 1);
        EXPECT_EQ(s.engine.activeSceneName(), l.destination);
        EXPECT_EQ(s.alleyLoads, std::string(l.destination) == "alley1" ? 2 : 1);
    }
}

}  // namespace

// --- in a real match --------------------------------------------------------------------------------

namespace {

TEST(PauseInAMatch, PausedTheBallStaysAndTheMatchCanBeResumedRestartedAndLeft) {
    HeadlessPlatform platform;
    Engine engine(platform);
    registerGameContent(engine);
    engine.loadScene(0);
    engine.runFrame();
    Hub::connect(true, 1, 1, 0);
    engine.advance(1.0);
    ASSERT_EQ(engine.activeSceneIndex(), 1);
    auto centre = [&](const char* name) {
        GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        const Rect z = o ? o->getComponent<TouchButton2>()->getTouchZone() : Rect{};
        return Vec2{z.x + z.width * 0.5f, z.y + z.height * 0.5f};
    };
    auto click = [&](const char* name) {
        const Vec2 p = centre(name);
        platform.scripted().press(p);
        platform.scripted().nextFrame();
        platform.scripted().release(p);
        engine.runFrames(12);
    };
    const HumanPlayer* human = engine.findObjectOfType<HumanPlayer>();
    ASSERT_TRUE(human && human->ball());
    const Vec3 start = human->ball()->transform().position();

    click("Startpause");
    ASSERT_EQ(engine.time().timeScale(), 0.0f);
    // A flick up the lane while paused throws nothing.
    platform.scripted().press({400, 200});  // beside the panel's buttons
    platform.scripted().nextFrame();
    platform.scripted().move({400, 600});
    platform.scripted().nextFrame();
    platform.scripted().release({400, 900});
    engine.runFrames(30);
    EXPECT_EQ(human->ball()->transform().position(), start);
    EXPECT_EQ(human->ball()->getComponent<RigidBody>()->velocity(), Vec3{});

    platform.scripted().key("escape");
    engine.runFrame();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    click("Startpause");
    click("PauseRestart");  // no advertisement fills here: at once
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    engine.advance(0.5);
    click("Startpause");
    click("PauseMainMenu");
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneName(), "mainMenu");
    engine.runFrame();
    // The menu skipped its loading screen (and used up the stored 1 doing so).
    EXPECT_NE(engine.find("TotalObjecct"), nullptr);
    EXPECT_EQ(engine.find("LoadingCanvas"), nullptr);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

}  // namespace
