#include "game/scoring/TurnIndicator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/players/AIPlayer.h"
#include "game/players/BasePlayer.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/Scoreboard.h"

namespace Alleycraft {

std::string TurnIndicator::playerName(const BasePlayer& player) {
    if (dynamic_cast<const AIPlayer*>(&player)) return "Computer";
    return "Player " + std::to_string(player.playerIndex + 1);
}

std::string TurnIndicator::nameOf(const engine::Engine& engine, int playerIndex) {
    for (const BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
        if (p->playerIndex == playerIndex) return playerName(*p);
    return "Player " + std::to_string(playerIndex + 1);
}

void TurnIndicator::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

TurnIndicator::TurnIndicator() {
    subscribeWhileEnabled<BaseGameManager::OnSetActiveBall>(&TurnIndicator::onSetActiveBall);
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&TurnIndicator::onResetPlayer);
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&TurnIndicator::onFireBall);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&TurnIndicator::onGameOver);
}

void TurnIndicator::onSetActiveBall(engine::Transform& ball) {
    // The ball is a child of its player's object.
    const BasePlayer* owner = nullptr;
    for (engine::Transform* t = &ball; t && !owner; t = t->parent()) owner = t->gameObject().getComponent<BasePlayer>();
    if (!owner) return;
    m_bowler = owner;
    showReady();
}

void TurnIndicator::onResetPlayer(int) { showReady(); }

void TurnIndicator::onFireBall() {
    if (canvasGroup) engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, 0.0f, fadeTime, engine::ui::Ease::InOutQuint);
}

void TurnIndicator::onGameOver(bool) {
    m_gameOver = true;
    onFireBall();
}

void TurnIndicator::showReady() {
    if (m_gameOver || !m_bowler) return;
    if (turnLabel) turnLabel->text = playerName(*m_bowler);
    if (scoreLine) scoreLine->text = totals();
    if (canvasGroup) engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, 1.0f, fadeTime, engine::ui::Ease::InOutQuint);
}

std::string TurnIndicator::totals() const {
    std::vector<BasePlayer*> players = engine().findObjectsOfType<BasePlayer>();
    std::sort(players.begin(), players.end(),
              [](const BasePlayer* a, const BasePlayer* b) { return a->playerIndex < b->playerIndex; });
    const Scoreboard* board = engine().findObjectOfType<Scoreboard>();
    std::string line;
    for (const BasePlayer* p : players) {
        const PlayerScore* keeper = board ? board->getPlayerScore(p->playerIndex) : nullptr;
        if (!line.empty()) line += "     ";
        line += playerName(*p) + "  " + std::to_string(keeper ? keeper->getScore() : 0);
    }
    return line;
}

}  // namespace Alleycraft
