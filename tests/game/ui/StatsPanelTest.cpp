// The menu's Stats panel over a real history file: opened from the main panel, its figures, chart
// and rack picture follow the history and the two filters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/MenuScene.h"
#include "game/setup/ConnectEnabler.h"
#include "game/ui/StatsPanel.h"
#include "game/ui/TouchButton2.h"
#include "tests/support/TapButton.h"

using namespace Alleycraft;

namespace {

// Ten frames of `first` then `second` pins, with the pins `standing` after each first ball.
GameRecord openGame(int first, int second, PinMask standing, bool computer = false) {
    GameRecord g;
    g.computer = computer;
    for (int f = 0; f < 10; ++f) {
        g.balls.push_back({f, 1, first, false, std::to_string(first), standing});
        g.balls.push_back({f, 2, second, false, std::to_string(second), 0});
        g.total += first + second;
        g.frameTotals[static_cast<std::size_t>(f)] = g.total;
    }
    return g;
}

struct StatsMenu {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("alleycraft-stats-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::HeadlessPlatform platform{1920, 1080};
    engine::Engine engine{platform};
    engine::LogCapture log;

    StatsMenu() {
        std::filesystem::remove_all(folder);
        engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
        engine.settings().setInt("LOADINGNumber", 1);  // straight to the menu content
        HistoryStore* store = HistoryStore::install(engine, folder / "history.sqlite");
        // Alley 1 alone: 80 (the 10 left each time); alley 2 against the computer: 90 (the 7 and 10).
        auto save = [&](int alley, const char* opponent, std::vector<GameRecord> games) {
            MatchRecord m;
            m.alley = alley;
            m.opponent = opponent;
            m.games = std::move(games);
            std::string error;
            ASSERT_TRUE(store->save(m, error)) << error;
        };
        save(1, "solo", {openGame(8, 0, 1 << 9)});
        save(2, "computer", {openGame(9, 0, (1 << 6) | (1 << 9)), openGame(5, 5, 0, true)});
        engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, 2, "mainMenu"); });
        engine.loadScene("mainMenu");
        engine.runFrames(3);
    }
    ~StatsMenu() {
        ConnectEnabler::K_CONNECT_MANAGER = nullptr;
        std::filesystem::remove_all(folder);
    }
    bool tap(const char* id) { return TestSupport::tapButton(engine, platform, id); }
    StatsPanel& panel() { return *engine.findObjectOfType<StatsPanel>(); }
};

TEST(StatsPanel, OpensFromTheMainPanelAndFollowsTheFilters) {
    StatsMenu m;
    ASSERT_FALSE(m.engine.find("StatsPanel"));
    ASSERT_TRUE(m.tap("Stats"));
    ASSERT_TRUE(m.engine.find("StatsPanel"));
    EXPECT_FALSE(m.engine.find("MainPanel"));
    StatsPanel& p = m.panel();

    struct Step {
        const char* button;  // pressed first; null for none
        const char* alleyCaption;
        const char* opponentCaption;
        int games;
        const char* average;
        std::vector<float> chartPins;      // the games' totals as the chart plots them
        float tenPinShare, sevenPinShare;  // negative: no first ball to count, shown as "-"
    };
    const std::vector<Step> steps = {
        {nullptr, "All Alleys", "All Opponents", 2, "average: 85.0", {80, 90}, 1.0f, 0.5f},
        {"StatsAlley", "Alley 1", "All Opponents", 1, "average: 80.0", {80}, 1.0f, 0.0f},
        {"StatsAlley", "Alley 2", "All Opponents", 1, "average: 90.0", {90}, 1.0f, 1.0f},
        {"StatsOpponent", "Alley 2", "1 Player", 0, "average: -", {}, -1.0f, -1.0f},
        {"StatsOpponent", "Alley 2", "vs Computer", 1, "average: 90.0", {90}, 1.0f, 1.0f},
        {"StatsAlley", "All Alleys", "vs Computer", 1, "average: 90.0", {90}, 1.0f, 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button ? s.button : "opened");
        if (s.button) {
            ASSERT_TRUE(m.tap(s.button));
        }
        EXPECT_EQ(p.alleyCaption->text, s.alleyCaption);
        EXPECT_EQ(p.opponentCaption->text, s.opponentCaption);
        EXPECT_EQ(p.figures().games, s.games);
        EXPECT_NE(p.figuresLabel->text.find(s.average), std::string::npos) << p.figuresLabel->text;
        ASSERT_EQ(p.gamePoints().size(), s.chartPins.size());
        for (std::size_t i = 0; i < s.chartPins.size(); ++i)
            EXPECT_FLOAT_EQ(p.gamePoints()[i].y * StatsPanel::CHART_TOP, s.chartPins[i]);
        const auto share = [](float f) { return f < 0.0f ? "-" : std::to_string(static_cast<int>(f * 100)) + "%"; };
        EXPECT_EQ(p.rackShares[9]->text, "10\n" + share(s.tenPinShare));
        EXPECT_EQ(p.rackShares[6]->text, "7\n" + share(s.sevenPinShare));
    }
    // The running average of two games of 80 and 90, point by point.
    ASSERT_TRUE(m.tap("StatsOpponent"));  // 2 Players
    ASSERT_TRUE(m.tap("StatsOpponent"));  // All Opponents
    ASSERT_EQ(p.averagePoints().size(), 2u);
    EXPECT_FLOAT_EQ(p.averagePoints()[0].y * StatsPanel::CHART_TOP, 80.0f);
    EXPECT_FLOAT_EQ(p.averagePoints()[1].y * StatsPanel::CHART_TOP, 85.0f);
    // Both are drawn as lines through their points.
    const engine::GameObject* games = m.engine.find("ChartGames");
    const engine::GameObject* average = m.engine.find("ChartAverage");
    ASSERT_TRUE(games && average);
    EXPECT_EQ(games->getComponent<engine::ui::Polyline>()->points, p.gamePoints());
    EXPECT_EQ(average->getComponent<engine::ui::Polyline>()->points, p.averagePoints());

    ASSERT_TRUE(m.tap("StatsBack"));
    EXPECT_FALSE(m.engine.find("StatsPanel"));
    EXPECT_TRUE(m.engine.find("MainPanel"));
}

}  // namespace
