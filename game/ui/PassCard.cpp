#include "game/ui/PassCard.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/players/AIPlayer.h"
#include "game/players/BasePlayer.h"
#include "game/scoring/TurnIndicator.h"

namespace Alleycraft {

PassCard::PassCard() {
    subscribeWhileEnabled<BaseGameManager::OnPlayerTurn>(&PassCard::onPlayersTurn);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&PassCard::onGameOver);
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&PassCard::onButtonPress);
}

void PassCard::onCreate() {
    if (card) card->setActive(false);
    waitForTap = waitForTap && engine().platform().interactive();
}

bool PassCard::isHuman(int playerIndex) const {
    for (const BasePlayer* p : engine().findObjectsOfType<BasePlayer>())
        if (p->playerIndex == playerIndex) return !dynamic_cast<const AIPlayer*>(p);
    return false;
}

void PassCard::onPlayersTurn(int pi) {
    const int from = m_turn;
    m_turn = pi;
    if (m_gameOver || !waitForTap || pi == from || !isHuman(pi) || !isHuman(from)) return;
    if (title) title->text = TurnIndicator::nameOf(engine(), pi) + ", your turn";
    if (card) card->setActive(true);
    m_shown = true;
    // Nothing moves, and no flick throws, until the device has changed hands.
    engine().setTimeScale(0.0f);
}

void PassCard::lateUpdate() {
    // After every update, so a Resume pressed this frame gives the next frame no game time.
    if (m_shown && time().timeScale() != 0.0f) engine().setTimeScale(0.0f);
}

void PassCard::onGameOver(bool) { m_gameOver = true; }

void PassCard::onButtonPress(const std::string& buttonID) {
    if (buttonID != "PassReady" || !m_shown) return;
    m_shown = false;
    if (card) card->setActive(false);
    engine().setTimeScale(1.0f);
}

}  // namespace Alleycraft
