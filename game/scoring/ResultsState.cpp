#include "game/scoring/ResultsState.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/players/AIPlayer.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/Scoreboard.h"

namespace Alleycraft {

namespace {
int totalOf(const Scoreboard* board, int player) {
    const PlayerScore* keeper = board ? board->getPlayerScore(player) : nullptr;
    return keeper ? keeper->getScore() : 0;
}
void setText(engine::ui::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

ResultsState::ResultsState() {
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&ResultsState::onGameOver);
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&ResultsState::onButtonClickCBF);
}

void ResultsState::onStart() {
    if (gameoverPanel) gameoverPanel->setActive(false);
}

void ResultsState::onGameOver(bool) {
    if (pauseButton) pauseButton->setActive(false);
    if (player2Caption) {
        bool computer = false;
        for (const AIPlayer* ai : engine().findObjectsOfType<AIPlayer>()) computer = computer || ai->playerIndex == 1;
        player2Caption->text = computer ? "Computer" : "";
        player2Caption->gameObject().setActive(computer);
    }
    const GameScript* match = engine().findObjectOfType<GameScript>();
    const Scoreboard* board = engine().findObjectOfType<Scoreboard>();
    if (match) {
        const int first = totalOf(board, 0);
        setText(player1Label, "Player 1 :  " + std::to_string(first));
        if (match->nomPlayers == 1) {
            if (player2Label) player2Label->gameObject().setActive(false);
            setText(winnerLabel, "GAMEOVER");
        } else {
            const int second = totalOf(board, 1);
            setText(player2Label, "Player 2 :  " + std::to_string(second));
            setText(winnerLabel, first > second   ? "Player 1 Wins!"
                                 : second > first ? "Player 2 Wins!"
                                                  : "No one wins!");
        }
    }
    if (gameoverPanel) gameoverPanel->setActive(true);
}

void ResultsState::onButtonClickCBF(const std::string& buttonID) {
    if (buttonID == "Restart")
        engine().loadScene(engine().activeSceneIndex());
    else if (buttonID == "Main Menu")
        engine().loadScene("mainMenu");
}

}  // namespace Alleycraft
