// The results panel: hidden until game over, then the totals and the verdict; its two buttons.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/players/AIPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/ResultsState.h"
#include "game/ui/TouchButton2.h"

using Hub = Alleycraft::BaseGameManager;

namespace {

struct Results {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Alleycraft::GameScript& game = engine.createObject("GameScript").addComponent<Alleycraft::GameScript>();
    Alleycraft::ScoreSheet ui = Alleycraft::buildScoreSheet(engine);
    Alleycraft::ResultsState& results = *ui.results;

    explicit Results(int players) {
        game.nomPlayers = players;
        engine.runFrame();
    }
    // Scores a player's game frame by frame, as the match flow reports it.
    void play(int player, const std::vector<std::vector<int>>& frames) {
        for (size_t f = 0; f < frames.size(); ++f)
            for (size_t b = 0; b < frames[f].size(); ++b)
                Hub::setScore(static_cast<int>(f), static_cast<int>(b) + 1, frames[f][b], false, player);
    }
};

std::vector<std::vector<int>> game(std::vector<int> frame, std::vector<int> last) {
    std::vector<std::vector<int>> out(9, frame);
    out.push_back(std::move(last));
    return out;
}

}  // namespace

TEST(ResultsState, OnePlayerGameShowsTheTotalAndGameover) {
    Results r(1);
    EXPECT_FALSE(r.results.gameoverPanel->activeSelf());
    r.play(0, game({10}, {10, 10, 10}));
    Hub::gameover(true);
    EXPECT_TRUE(r.results.gameoverPanel->activeSelf());
    EXPECT_EQ(r.results.player1Label->text, "Player 1 :  300");
    EXPECT_FALSE(r.results.player2Label->gameObject().activeSelf());
    EXPECT_EQ(r.results.winnerLabel->text, "GAMEOVER");
}

TEST(ResultsState, TwoPlayerVerdicts) {
    struct Case {
        std::vector<std::vector<int>> first, second;
        std::string line1, line2, verdict;
    } cases[] = {
        {game({5, 5}, {5, 5, 5}), game({5, 5}, {5, 5, 5}), "Player 1 :  150", "Player 2 :  150", "No one wins!"},
        {game({9, 0}, {9, 0}), game({6, 4}, {6, 4, 6}), "Player 1 :  90", "Player 2 :  160", "Player 2 Wins!"},
        {game({3, 4}, {3, 4}), game({0, 0}, {0, 0}), "Player 1 :  70", "Player 2 :  0", "Player 1 Wins!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        Results r(2);
        r.play(0, c.first);
        r.play(1, c.second);
        Hub::gameover(true);
        EXPECT_EQ(r.results.player1Label->text, c.line1);
        EXPECT_EQ(r.results.player2Label->text, c.line2);
        EXPECT_TRUE(r.results.player2Label->gameObject().activeInHierarchy());
        EXPECT_EQ(r.results.winnerLabel->text, c.verdict);
    }
}

// The lines keep their own texts; the computer's result is named beside its line.
TEST(ResultsState, TheComputersLineIsNamedComputerAndASecondHumansIsNot) {
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "computer" : "two humans");
        Results r(2);
        engine::GameObject& second = r.engine.createObject("Second");
        if (computer)
            second.addComponent<Alleycraft::AIPlayer>().playerIndex = 1;
        else
            second.addComponent<Alleycraft::HumanPlayer>().playerIndex = 1;
        r.play(0, game({9, 0}, {9, 0}));
        r.play(1, game({6, 4}, {6, 4, 6}));
        Hub::gameover(true);
        EXPECT_EQ(r.results.player2Label->text, "Player 2 :  160");
        EXPECT_EQ(r.results.winnerLabel->text, "Player 2 Wins!");
        EXPECT_EQ(r.results.player2Caption->gameObject().activeSelf(), computer);
        EXPECT_EQ(r.results.player2Caption->text, computer ? "Computer" : "");
    }
}

TEST(ResultsState, ButtonsRestartTheAlleyOrLeaveForTheMenu) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.addScene("mainMenu", [](engine::Engine& e) { e.createObject("Menu"); });
    engine.addScene("alley", [](engine::Engine& e) { Alleycraft::buildScoreSheet(e); });
    engine.loadScene(1);
    engine.runFrame();
    engine::GameObject* before = engine.find("ScoreCanvas");

    Hub::buttonPress("Pause");  // not ours
    engine.runFrame();
    EXPECT_EQ(engine.find("ScoreCanvas"), before);

    // Presses arrive during a frame; the load happens at its end.
    auto& presser = engine.createObject("Presser").addComponent<engine::Component>();
    presser.invokeAfter(0.0f, [] { Hub::buttonPress("Restart"); });
    engine.runFrames(2);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_NE(engine.find("ScoreCanvas"), nullptr);
    EXPECT_EQ(engine.find("Presser"), nullptr);  // the scene was built again

    auto& again = engine.createObject("Presser").addComponent<engine::Component>();
    again.invokeAfter(0.0f, [] { Hub::buttonPress("Main Menu"); });
    engine.runFrames(2);
    EXPECT_EQ(engine.activeSceneName(), "mainMenu");
    EXPECT_EQ(engine.find("ScoreCanvas"), nullptr);
}

TEST(ResultsState, ItsButtonsTakeARealClickOnceThePanelIsUp) {
    engine::HeadlessPlatform platform(2400, 1080);
    engine::Engine engine(platform);
    engine.addScene("mainMenu", [](engine::Engine& e) { e.createObject("Menu"); });
    engine.addScene("alley", [](engine::Engine& e) { Alleycraft::buildScoreSheet(e); });
    engine.loadScene(1);
    engine.runFrame();
    const auto centreOf = [&](const char* id) {
        const engine::Rect z = engine.find(id)->getComponent<Alleycraft::TouchButton2>()->getTouchZone();
        return engine::Vec2{z.x + z.width * 0.5f, z.y + z.height * 0.5f};
    };
    const auto click = [&](engine::Vec2 p) {
        platform.scripted().press(p);
        platform.scripted().nextFrame();
        platform.scripted().release(p);
        engine.runFrames(20);
    };
    EXPECT_EQ(engine.find("Restart"), nullptr);  // hidden until the match is over
    Hub::gameover(true);
    engine.runFrame();
    engine.createObject("Marker");
    click(centreOf("Restart"));
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("Marker"), nullptr);  // built again

    Hub::gameover(true);
    engine.runFrame();
    click(centreOf("Main Menu"));
    EXPECT_EQ(engine.activeSceneName(), "mainMenu");
}
