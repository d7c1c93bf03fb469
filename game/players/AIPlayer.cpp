#include "game/players/AIPlayer.h"

#include "engine/core/Engine.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"

namespace Alleycraft {

using engine::Vec3;

void AIPlayer::onCreate() {
    // With the spawn order (players before the rack) this finds only pins the scene itself holds.
    m_pins = engine().findObjectsOfType<Pin>();
}

void AIPlayer::update() {
    if (!m_fired && m_myTurn && !m_gameOver) startRoutine(fireBallIE());
}

engine::Routine AIPlayer::fireBallIE() {
    if (m_fired) co_return;
    m_fired = true;  // in the first step, so one sequence per throw
    co_await engine::waitSeconds(aiWaitTime);
    if (m_gameOver) co_return;
    const float strength = engine().random().uniformFloat(minPower, maxPower);
    if (m_frame == 1) {
        findClosestPin();
        co_await engine::waitSeconds(1.25f);
    }
    ++m_frame;
    const Vec3 v = randomThrowDirection();
    if (m_ball) m_ball->fireBall((v * strength) * power);
}

void AIPlayer::findClosestPin() {
    float best = 1000000.0f;
    const Vec3 here = transform().position();
    for (Pin* pin : m_pins) {
        const float d = engine::distance(here, pin->transform().position());
        if (d < best) {
            best = d;
            m_targetX = pin->transform().position().x;
        }
    }
}

}  // namespace Alleycraft
