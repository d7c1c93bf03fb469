// The main menu as a player meets it: the loading canvas of a cold start and the warm start after a
// lane, the panels, the toggles cycling and storing their choices, the match start's connect, the
// identifiers and their log lines. Presses go through the buttons' own zones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuScene.h"
#include "game/setup/ConnectEnabler.h"
#include "game/setup/ConnectManager.h"
#include "game/ui/CONTORLAD.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainMenuState.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ThrowReadout.h"
#include "game/ui/TouchButton2.h"
#include "tests/game/support/HubRecorder.h"
#include "tests/support/TapButton.h"

using namespace Alleycraft;
using AlleycraftTest::HubRecorder;
using Hub = Alleycraft::BaseGameManager;

namespace {

// The real menu scene with two alleys and a practice lane, on a 2400 x 1080 phone, with its
// settings in a file of its own.
struct Menu {
    std::filesystem::path folder;
    engine::HeadlessPlatform platform{2400, 1080};
    engine::Engine engine{platform};
    engine::LogCapture log;
    HubRecorder* recorder = nullptr;

    explicit Menu(void (*prime)(engine::Settings&) = nullptr) {
        folder =
            std::filesystem::temp_directory_path() / ("alleycraft-menu-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
        if (prime) prime(engine.settings());
        engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, 2, "practice"); });
        engine.addScene("alley1", [](engine::Engine& e) { e.createObject("Alley1"); });
        engine.addScene("alley2", [](engine::Engine& e) { e.createObject("Alley2"); });
        engine.addScene("practice", [](engine::Engine& e) { buildPracticeOverlay(e); });
        engine.loadScene("mainMenu");
        engine.runFrame();
        listen();
    }
    ~Menu() {
        ConnectEnabler::K_CONNECT_MANAGER = nullptr;
        std::filesystem::remove_all(folder);
    }
    void listen() {
        engine::GameObject& o = engine.createObject("Recorder");
        recorder = &o.addComponent<HubRecorder>();
        engine.dontDestroyOnLoad(o);
    }
    MainMenuState& menu() { return *engine.findObjectOfType<MainMenuState>(); }
    bool shown(const char* name) { return engine.find(name) != nullptr; }
    // A tap on the button's zone; false when it is not on screen.
    bool tap(const char* id) { return TestSupport::tapButton(engine, platform, id); }
    void enter() {
        engine.runFrames(30);
        ASSERT_TRUE(tap("Enter"));
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const std::string& e : HubRecorder::events(recorder->take()))
            if (e.rfind("buttonPress", 0) != 0) out.push_back(e);
        return out;
    }
    // Which of the indicators is shown.
    static int shownIndex(const std::vector<engine::GameObject*>& entries) {
        int k = -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->activeSelf()) k = k == -1 ? static_cast<int>(i) : -2;
        return k;
    }
};

// Whether the loading indicator was on screen when connect was raised.
struct LoadingSeenAtConnect : Alleycraft::HubComponent {
    std::vector<bool> loadingShown;
    LoadingSeenAtConnect() { subscribeWhileEnabled<Hub::OnConnect>(&LoadingSeenAtConnect::onConnect); }
    void onConnect(bool, int, int, int) { loadingShown.push_back(engine().find("LoadingCircle") != nullptr); }
};

}  // namespace

TEST(MainMenu, ColdStartPreparesWithAProgressBarThenEntersTheFreshMenu) {
    Menu m;
    EXPECT_TRUE(m.shown("LoadingCanvas"));
    EXPECT_FALSE(m.shown("TotalObjecct"));
    EXPECT_FALSE(m.shown("Enter"));
    auto* loading = m.engine.findObjectOfType<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    ASSERT_GE(loading->steps.size(), 4u);
    float last = -1.0f;
    while (!loading->done()) {
        EXPECT_GT(loading->progress(), last);  // one step a frame, the bar moving with it
        last = loading->progress();
        EXPECT_FALSE(m.shown("Enter"));
        m.engine.runFrame();
    }
    m.engine.runFrame();
    EXPECT_TRUE(m.shown("Enter"));
    ASSERT_TRUE(m.tap("Enter"));
    EXPECT_FALSE(m.shown("LoadingCanvas"));
    EXPECT_TRUE(m.shown("MainPanel"));

    // A fresh install: one human alone, medium difficulty; Quick Game starts on alley 1.
    MainMenuState& menu = m.menu();
    EXPECT_EQ(Menu::shownIndex(menu.EnemyTextures), 0);
    EXPECT_EQ(Menu::shownIndex(menu.AILevel), 1);
    ASSERT_TRUE(m.tap("SinglePlayer"));
    EXPECT_FALSE(m.shown("MainPanel"));
    ASSERT_TRUE(m.tap("StartGame"));
    EXPECT_EQ(m.events(), (std::vector<std::string>{"connect(true, 1, 1, 0)"}));
    EXPECT_EQ(m.engine.activeSceneName(), "alley1");
}

TEST(MainMenu, AWarmStartShowsTheMenuAtOnceAndTheNextColdStartLoadsAgain) {
    Menu m([](engine::Settings& s) { s.setInt("LOADINGNumber", 1); });
    EXPECT_FALSE(m.shown("LoadingCanvas"));
    EXPECT_TRUE(m.shown("MainPanel"));
    EXPECT_EQ(m.engine.settings().getInt("LOADINGNumber", -1), 0);
    m.engine.loadScene("mainMenu");
    m.engine.runFrame();
    EXPECT_TRUE(m.shown("LoadingCanvas"));
}

TEST(MainMenu, ThePracticeLaneIsReachedFromTheMenuAndLeavesForTheMenuContent) {
    Menu m;
    m.enter();
    ASSERT_TRUE(m.tap("Practice"));
    EXPECT_EQ(m.engine.activeSceneName(), "practice");
    ASSERT_TRUE(m.tap("Main Menu"));
    EXPECT_EQ(m.engine.activeSceneName(), "mainMenu");
    EXPECT_TRUE(m.shown("MainPanel"));  // "LOADINGNumber" was stored before the menu loaded
    EXPECT_FALSE(m.shown("LoadingCanvas"));
}

TEST(MainMenu, TogglesCycleThroughTheirIndicatorsAndStoreTheChoice) {
    Menu m;
    m.enter();
    MainMenuState& menu = m.menu();
    ASSERT_TRUE(m.tap("Play"));
    EXPECT_TRUE(m.shown("PlayOption"));
    for (int expected : {1, 2, 0, 1}) {
        ASSERT_TRUE(m.tap("Player2Toggle"));
        EXPECT_EQ(m.engine.settings().getInt("Enemy", -1), expected);
        EXPECT_EQ(Menu::shownIndex(menu.EnemyTextures), expected);
    }
    ASSERT_TRUE(m.tap("PlayBack"));
    ASSERT_TRUE(m.tap("Options"));
    for (int expected : {2, 0, 1}) {
        ASSERT_TRUE(m.tap("AIToggle"));
        EXPECT_EQ(m.engine.settings().getInt("AIDifficultyX", -1), expected);
        EXPECT_EQ(Menu::shownIndex(menu.AILevel), expected);
    }
    // The speeds' unit starts as the locale's; Change stores the other one, and back.
    const auto speedShown = [&m] {
        m.engine.runFrame();
        return m.engine.find("SpeedText")->getComponent<engine::ui::Text>()->text;
    };
    const bool kmh = ThrowReadout::kmhShown(m.engine.settings());
    EXPECT_EQ(speedShown(), kmh ? "km/h" : "mph");
    for (bool shownKmh : {!kmh, kmh}) {
        ASSERT_TRUE(m.tap("SpeedToggle"));
        EXPECT_EQ(m.engine.settings().getInt(ThrowReadout::UNIT_KEY, 0), shownKmh ? 2 : 1);
        EXPECT_EQ(speedShown(), shownKmh ? "km/h" : "mph");
    }
    ASSERT_TRUE(m.tap("OptionsBack"));
    ASSERT_TRUE(m.tap("AlleySelect"));
    for (int expected : {1, 0, 1}) {
        ASSERT_TRUE(m.tap("AlleyToggle"));
        EXPECT_EQ(m.engine.settings().getInt("Alley", -1), expected);
        EXPECT_TRUE(m.shown(("AlleyChosen" + std::to_string(expected + 1)).c_str()));
        EXPECT_FALSE(m.shown(("AlleyChosen" + std::to_string(2 - expected)).c_str()));
    }
    // Stored in the file, for the next run.
    engine::Settings again(m.folder / "settings.json");
    EXPECT_EQ(again.getInt("Enemy", -1), 1);
    EXPECT_EQ(again.getInt("AIDifficultyX", -1), 1);
    EXPECT_EQ(again.getInt("Alley", -1), 1);
}

TEST(MainMenu, StartGameRaisesConnectByTheOpponentsTable) {
    struct Case {
        int enemy, alley;
        const char* connect;
    } cases[] = {
        {0, 0, "connect(true, 1, 1, 0)"},
        {1, 0, "connect(true, 1, 1, 1)"},
        {2, 1, "connect(true, 2, 2, 0)"},
        {7, 5, "connect(true, 1, 1, 0)"},  // out of range: the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        Menu m;
        m.engine.settings().setInt("Enemy", c.enemy);
        m.engine.settings().setInt("Alley", c.alley);
        // Pressed in a frame, as a player does: the alley then loads at the frame's end, after the
        // press has reached every listener.
        m.enter();
        ASSERT_TRUE(m.tap("SinglePlayer"));
        ASSERT_TRUE(m.tap("StartGame"));
        EXPECT_EQ(m.events(), (std::vector<std::string>{c.connect}));
    }
    // Play shows the loading indicator before the match starts.
    Menu m;
    m.enter();
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_TRUE(m.tap("Player2Toggle"));
    engine::GameObject& watcher = m.engine.createObject("Watcher");
    m.engine.dontDestroyOnLoad(watcher);
    auto& seen = watcher.addComponent<LoadingSeenAtConnect>();
    ASSERT_TRUE(m.tap("PlayStart"));
    EXPECT_EQ(seen.loadingShown, std::vector<bool>{true});
    EXPECT_EQ(m.events(), (std::vector<std::string>{"connect(true, 1, 1, 1)"}));
}

TEST(MainMenu, StoredChoicesOutsideTheIndicatorsFallBackToTheDefaults) {
    Menu m([](engine::Settings& s) {
        s.setInt("Enemy", 5);
        s.setInt("AIDifficultyX", -3);
        s.setInt("LOADINGNumber", 1);
    });
    MainMenuState& menu = m.menu();
    EXPECT_EQ(Menu::shownIndex(menu.EnemyTextures), 0);
    EXPECT_EQ(Menu::shownIndex(menu.AILevel), 1);
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_TRUE(m.tap("Player2Toggle"));
    EXPECT_EQ(m.engine.settings().getInt("Enemy", -1), 1);
    EXPECT_EQ(Menu::shownIndex(menu.EnemyTextures), 1);
}

TEST(MainMenu, PanelsIdentifiersAndTheirLogLines) {
    Menu m([](engine::Settings& s) { s.setInt("LOADINGNumber", 1); });
    // Only the exact identifier closes the options; the log text is not one.
    ASSERT_TRUE(m.tap("Options"));
    Hub::buttonPress("optionsBack");
    EXPECT_TRUE(m.shown("OptionsPanel"));
    auto& render = engine::RenderSettings::of(m.engine);
    render.setQualityLevel(2);
    for (int level : {0, 1, 2}) {
        ASSERT_TRUE(m.tap("GraphicsToggle"));
        // Kept in the settings file for the next start.
        EXPECT_EQ(m.engine.settings().getInt("QualityLevel", -1), level);
    }
    EXPECT_EQ(render.qualityLevel(), 2);
    render.setQualityLevel(4);
    Hub::buttonPress("GraphicsToggle");
    EXPECT_EQ(render.qualityLevel(), 4);
    ASSERT_TRUE(m.tap("OptionsBack"));
    EXPECT_TRUE(m.shown("MainPanel"));
    EXPECT_FALSE(m.shown("OptionsPanel"));
    const std::vector<std::string> expected{"toggleQuality0 oldquality 2", "toggleQuality1 oldquality 0",
                                            "toggleQuality2 oldquality 1", "toggleQuality4 oldquality 4",
                                            "optionsBack"};
    std::vector<std::string> lines;
    for (const std::string& l : m.log.lines())
        if (l.rfind("toggleQuality", 0) == 0 || l == "optionsBack") lines.push_back(l);
    EXPECT_EQ(lines, expected);

    ASSERT_TRUE(m.tap("AlleySelect"));
    ASSERT_TRUE(m.tap("AlleyBack"));
    ASSERT_TRUE(m.tap("SinglePlayer"));
    ASSERT_TRUE(m.tap("ConfigBack"));
    EXPECT_TRUE(m.shown("MainPanel"));

    // The lobby: two players on this device; opening it connects to nothing, leaving it disconnects,
    // and its Play starts the two-human match without changing the stored opponents. (The connection
    // manager is off here, so that the menu stays to be looked at.)
    m.engine.findObjectOfType<ConnectManager>()->gameObject().setActive(false);
    ASSERT_TRUE(m.tap("Multiplayer"));
    EXPECT_TRUE(m.shown("LobbyPanel"));
    ASSERT_TRUE(m.tap("LobbyBack"));
    EXPECT_TRUE(m.shown("MainPanel"));
    EXPECT_FALSE(m.shown("LobbyPanel"));
    EXPECT_EQ(m.events(), (std::vector<std::string>{"disconnect()"}));
    ASSERT_TRUE(m.tap("Multiplayer"));
    ASSERT_TRUE(m.tap("LobbyPlay"));
    EXPECT_EQ(m.events(), (std::vector<std::string>{"connect(true, 1, 2, 0)"}));
    EXPECT_FALSE(m.engine.settings().hasKey("Enemy"));
}

TEST(MainMenu, TappingAnAlleysPictureChoosesIt) {
    Menu m([](engine::Settings& s) { s.setInt("LOADINGNumber", 1); });
    ASSERT_TRUE(m.tap("AlleySelect"));
    for (int alley : {2, 1, 2}) {
        ASSERT_TRUE(m.tap(("AlleyPicture" + std::to_string(alley)).c_str()));
        EXPECT_EQ(m.engine.settings().getInt("Alley", -1), alley - 1);
    }
}

TEST(MainMenu, WithOneAlleyTheAlleyToggleStoresTheFirst) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    MainMenuState& menu = engine.createObject("MainMenu").addComponent<MainMenuState>();
    menu.alleySelect.push_back(nullptr);
    engine.runFrame();
    for (int i = 0; i < 3; ++i) {
        Hub::buttonPress("AlleyToggle");
        EXPECT_EQ(engine.settings().getInt("Alley", -1), 0);
    }
}

// Escape on a panel is its Back button: every panel leads back to the main one.
TEST(MainMenu, EscapeGoesBackFromEveryPanel) {
    Menu m([](engine::Settings& s) { s.setInt("LOADINGNumber", 1); });
    for (const char* open : {"Play", "Options", "AlleySelect", "SinglePlayer", "Multiplayer", "Stats"}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(m.tap(open));
        EXPECT_FALSE(m.shown("MainPanel"));
        m.platform.scripted().key("escape");
        m.engine.runFrame();
        EXPECT_TRUE(m.shown("MainPanel"));
        EXPECT_FALSE(m.shown("QuitPanel"));
    }
    // A phone's back button likewise, held by the game only while a panel has a way back.
    engine::Display& display = engine::Display::of(m.engine);
    m.engine.runFrame();
    EXPECT_FALSE(display.backButtonCaptured());
    ASSERT_TRUE(m.tap("Options"));
    m.engine.runFrame();
    EXPECT_TRUE(display.backButtonCaptured());
    m.platform.scripted().key(PausePanel::BACK_KEY);
    m.engine.runFrame();
    EXPECT_TRUE(m.shown("MainPanel"));
    m.engine.runFrame();
    EXPECT_FALSE(display.backButtonCaptured());
    m.platform.scripted().key(PausePanel::BACK_KEY);  // on the main panel it is not the game's
    m.engine.runFrame();
    EXPECT_FALSE(m.shown("QuitPanel"));
}

TEST(MainMenu, QuitAsksFirstByButtonAndByEscape) {
    Menu m([](engine::Settings& s) { s.setInt("LOADINGNumber", 1); });
    m.platform.scripted().key("escape");
    m.engine.runFrame();
    EXPECT_TRUE(m.shown("QuitPanel"));
    EXPECT_FALSE(m.shown("MainPanel"));
    ASSERT_TRUE(m.tap("QuitNo"));
    EXPECT_TRUE(m.shown("MainPanel"));
    EXPECT_FALSE(m.engine.quitRequested());
    ASSERT_TRUE(m.tap("Quit"));
    EXPECT_TRUE(m.shown("QuitPanel"));
    ASSERT_TRUE(m.tap("QuitYes"));
    EXPECT_TRUE(m.engine.quitRequested());
}
