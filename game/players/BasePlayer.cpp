#include "game/players/BasePlayer.h"

#include "engine/core/Engine.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Ball.h"

namespace Alleycraft {

using engine::Vec3;

void BasePlayer::onStart() {
    m_ball = getComponentInChildren<Ball>(true);
    m_myTurn = playerIndex == 0;
    onPlayerTurn(0);
}

BasePlayer::BasePlayer() {
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&BasePlayer::onGameOver);
    subscribeWhileEnabled<BaseGameManager::OnPlayerTurn>(&BasePlayer::onPlayerTurn);
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&BasePlayer::onResetPlayer);
}

void BasePlayer::onPlayerTurn(int pi) {
    if (pi == playerIndex) {
        m_myTurn = true;
        m_frame = 0;
        if (m_ball) BaseGameManager::setActiveBall(m_ball->transform());
    } else {
        m_myTurn = false;
    }
    if (m_ball) m_ball->gameObject().setActive(m_myTurn);
}

void BasePlayer::onGameOver(bool) { m_gameOver = true; }

void BasePlayer::onResetPlayer(int) { reset(); }

void BasePlayer::reset() {
    m_fired = false;
    if (m_ball) m_ball->reset();
}

void BasePlayer::onShotExpires() {
    if (m_myTurn) fireBall();
}

Vec3 BasePlayer::randomThrowDirection() {
    const float yaw = engine().random().uniformFloat(-xMax, xMax);
    return engine::Quat::angleAxis(yaw, Vec3::up()) * transform().forward();
}

void BasePlayer::fireBall() {
    if (m_fired) return;
    m_fired = true;  // also after game over: the throw is used up either way
    if (m_gameOver) return;
    const float strength = engine().random().uniformFloat(1000.0f, 5000.0f);
    const Vec3 v = randomThrowDirection();
    // The ball reads the vector in its own frame; the two agree while the ball is not turned.
    if (!m_ball) return;
    m_ball->spin = automaticThrowSpin();
    m_ball->fireBall((v * automaticThrowSpeed(strength)) * power);
}

}  // namespace Alleycraft
