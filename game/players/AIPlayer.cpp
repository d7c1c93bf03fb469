#include "game/players/AIPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/core/LaneFlow.h"
#include "game/lane/Ball.h"
#include "game/lane/LaneAim.h"
#include "game/lane/LaneOil.h"
#include "game/lane/Pin.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

using engine::Vec3;

void AIPlayer::onCreate() {
    // With the spawn order (players before the rack) this finds only pins the scene itself holds.
    m_pins = engine().findObjectsOfType<Pin>();
}

void AIPlayer::update() {
    if (!m_fired && m_myTurn && !m_gameOver) startRoutine(fireBallIE());
}

bool AIPlayer::waited(float classic, float quickSeconds) const {
    // With the scheduler's own allowance for the clock's rounding.
    return time().time() + 1e-6 >= m_waitStart + static_cast<double>(m_quick ? quickSeconds : classic);
}

bool AIPlayer::waiting() const {
    // A routine stopped with its object leaves no wait behind.
    return m_waiting && gameObject().activeInHierarchy();
}

void AIPlayer::hurry() {
    if (m_waiting) m_quick = true;
}

engine::Routine AIPlayer::fireBallIE() {
    if (m_fired) co_return;
    m_fired = true;  // in the first step, so one sequence per throw
    m_quick = LaneFlow::storedPace(engine()) == rules::Pace::Quick;
    // Each wait is looked at every frame: a hurry shortens the one under way.
    m_waiting = true;
    m_waitStart = time().time();
    while (!waited(aiWaitTime, quickWaitTime)) co_await engine::nextFrame();
    m_waiting = false;
    if (m_gameOver) co_return;
    const float strength = engine().random().uniformFloat(minPower, maxPower);
    if (m_frame == 1) {
        findClosestPin();
        m_waiting = true;
        m_waitStart = time().time();
        while (!waited(SECOND_BALL_WAIT, QUICK_SECOND_BALL_WAIT)) co_await engine::nextFrame();
        m_waiting = false;
    }
    const bool spare = m_frame == 1;
    ++m_frame;
    if (bowlOnOil(spare)) co_return;
    const Vec3 v = randomThrowDirection();
    if (m_ball) m_ball->fireBall((v * strength) * power);
}

namespace {
constexpr float MPS_PER_MPH = 0.44704f;
}

float AIPlayer::gaussian(float sigma) {
    // Box and Muller, from the engine's seeded source.
    const float u = std::max(engine().random().uniformFloat(0.0f, 1.0f), 1e-7f);
    const float v = engine().random().uniformFloat(0.0f, 1.0f);
    return sigma * std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * 3.14159265f * v);
}

AIPlayer::Plan AIPlayer::plan(bool spare) const {
    Plan p;
    const LaneOil* oil = engine().findObjectOfType<LaneOil>();
    p.speed = bowler.mph * MPS_PER_MPH;
    p.spin = {bowler.rpm, bowler.rotation, 12.0f};
    p.board = bowler.startBoard;
    p.target = bowler.pocketBoard;
    if (spare) {
        // The front of what stands (the standing pins nearest the bowler, their middle), with a
        // straight ball from the other side of the lane: the widest view of the target.
        float front = 1e9f, sum = 0.0f;
        int n = 0;
        for (const Pin* pin : engine().findObjectsOfType<Pin>()) {
            if (pin->isDown()) continue;
            const Vec3 at = pin->transform().position();
            if (at.z > LaneDimensions::PIT_END_Z) continue;
            if (at.z < front - 0.1f) {
                front = at.z;
                sum = 0.0f;
                n = 0;
            }
            if (at.z < front + 0.1f) {
                sum += at.x;
                ++n;
            }
        }
        if (n > 0) {
            p.target = OilPattern::boardOf(sum / static_cast<float>(n));
            p.spin.rotation = 0.0f;
            p.board = std::clamp(40.0f - p.target, 8.0f, 32.0f);
        }
    }
    if (!oil) return p;
    if (p.spin.rotation != 0.0f) {
        // The lane as it is now: stand in until the whole hook turns back inside the outside board.
        const float room = std::fabs(OilPattern::xOfBoard(bowler.outsideBoard));
        for (float b = p.board; b <= OilPattern::BOARDS - 1.0f; b += 1.0f) {
            const auto a = LaneAim::angleFor(oil->pattern, b, p.target, p.speed, p.spin);
            if (a && LaneAim::predict(oil->pattern, b, *a, p.speed, p.spin).widest <= room) {
                p.board = b;
                p.angle = *a;
                return p;
            }
        }
    }
    if (const auto a = LaneAim::hookLine(oil->pattern, p.board, p.target, p.speed, p.spin)) {
        p.angle = *a;
    } else {
        // No hook line from there: a straight ball at the target.
        p.spin.rotation = 0.0f;
        p.angle =
            std::atan2(OilPattern::xOfBoard(p.board) - OilPattern::xOfBoard(p.target), LaneDimensions::HEAD_PIN_Z) *
            engine::RAD2DEG;
    }
    return p;
}

bool AIPlayer::bowlOnOil(bool spare) {
    if (!m_ball || !engine().findObjectOfType<LaneOil>()) return false;
    const Plan p = plan(spare);
    const float board = p.board + gaussian(bowler.boardError);
    const float angle = p.angle + gaussian(bowler.angleError);
    const float speed = std::max(p.speed + gaussian(bowler.speedError) * MPS_PER_MPH, 1.0f);
    BallSpin spin = p.spin;
    if (spin.rotation != 0.0f) spin.rotation += gaussian(bowler.rotationError);
    // Stands where it means to: the ball slides across as a human's would.
    const Vec3 at = m_ball->transform().position();
    m_ball->transform().setPosition({OilPattern::xOfBoard(board), at.y, at.z});
    m_ball->spin = spin;
    const float a = angle * engine::DEG2RAD;
    // In the ball's own frame, which the template leaves unturned.
    m_ball->fireBall(Vec3{-std::sin(a), 0.0f, std::cos(a)} * speed);
    return true;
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
