#include "game/players/HumanPlayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Ball.h"
#include "game/lane/LaneAim.h"
#include "game/lane/LaneOil.h"
#include "game/players/BowlingStyle.h"
#include "game/players/FlickScript.h"
#include "game/ui/ThrowHint.h"

namespace Alleycraft {

using engine::Vec3;

HumanPlayer::HumanPlayer() { subscribeWhileEnabled<BaseGameManager::OnFlick>(&HumanPlayer::onFlick); }

void HumanPlayer::onStart() {
    BasePlayer::onStart();
    int rank = engine().settings().getInt("Rank", 0);
    // Nothing writes the rank: a hand-edited one below 0, or so high that no power would be left (or a
    // negative one, which throws the ball backwards), is no rank of the game's and counts as the default.
    if (rank < 0 || !(power - powerScalarPerLevel * static_cast<float>(rank) > 0.0f)) rank = 0;
    m_power = power - powerScalarPerLevel * static_cast<float>(rank);
    m_xScalar = xScalar * static_cast<float>(rank);
}

void HumanPlayer::update() {
    if (m_myTurn) rotateBall();
}

void HumanPlayer::rotateBall() {
    const engine::Input& in = input();
    const float axis = in.getAxis("Mouse X");
    if (!m_ball || !in.getButton("Fire1")) return;
    const engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    const Vec3 pointer = in.mousePosition();
    const engine::Ray ray = camera->screenPointToRay({pointer.x, pointer.y});
    // A press on the ball drags it sideways instead (the ball's own drag), and keeps doing so when
    // the pointer leaves the ball: only a press that started off the ball turns it.
    const engine::RaycastHit hit = engine::Physics::of(engine()).raycast(ray, 1000.0f);
    const bool onBall = hit.gameObject && hit.gameObject->name().find("Ball") != std::string::npos;
    if (in.getButtonDown("Fire1")) m_pressOnBall = onBall;
    if (m_pressOnBall || !hit.collider || onBall) return;
    m_ball->transform().rotateLocal(Vec3::up(), axis * rotationSpeed * time().frameDeltaTime());
}

const char* HumanPlayer::refusalHint(Vec3 d, float swipeTime, float minAngle, float maxAngle) {
    const float up = d.y, across = std::fabs(d.x);
    // A drag mostly sideways is turning or sliding the ball, not a throw gone wrong.
    constexpr float SIDEWAYS = 0.5f;  // |dy| / |dx| below this: a sideways drag
    if (std::fabs(up) < SIDEWAYS * across) return "";
    if (up <= 0.0f) return "Flick up the lane";
    if (swipeTime >= 0.5f) return "Flick faster";
    const float theta = std::atan2(up, d.x) * 57.29578f;
    if (!(up > across) || !(minAngle < theta && theta < maxAngle)) return "Flick up the lane";
    return "";
}

float HumanPlayer::automaticThrowSpeed(float strength) {
    return response ? response->launchSpeed(strength, static_cast<int>(response->referenceHeight)) : strength;
}

float HumanPlayer::hookLineAngle(BallSpin& spin, float launchSpeed) const {
    const LaneOil* oil = engine().findObjectOfType<LaneOil>();
    if (!oil || !m_ball || spin.rpm <= 0.0f || spin.rotation == 0.0f) return 0.0f;
    const float target = spin.rotation > 0.0f ? POCKET_BOARD : 40.0f - POCKET_BOARD;
    const float board = OilPattern::boardOf(m_ball->transform().position().x);
    return LaneAim::hookLine(oil->pattern, board, target, launchSpeed, spin).value_or(0.0f);
}

BallSpin HumanPlayer::automaticThrowSpin() {
    return BowlingStyle::release(BowlingStyle::stored(engine().settings()), 0.0f);
}

void HumanPlayer::hint(const char* text) {
    if (!*text || time().timeScale() == 0.0f) return;
    if (ThrowHint* h = engine().findObjectOfType<ThrowHint>()) h->show(text);
}

void HumanPlayer::onRestedFlick(Vec3 startPos, Vec3 endPos) {
    if (m_gameOver || !m_myTurn || m_fired) return;
    const Vec3 d = endPos - startPos;
    if (d.y > std::fabs(d.x)) hint(REST_HINT);
}

void HumanPlayer::onFlick(Vec3 startPos, Vec3 endPos, float swipeTime) {
    if (m_gameOver || !m_myTurn) return;
    const Vec3 d = endPos - startPos;
    // Refusals the player can fix get a word of advice; the flick is dropped all the same.
    const bool open = !m_fired;
    if (swipeTime >= 0.5f) {
        if (open) hint(refusalHint(d, swipeTime, minAngle, maxAngle));
        return;
    }
    // A flick without duration has no speed; the scripted input can produce one.
    if (swipeTime <= 0.0f) return;
    if (!(std::fabs(d.y) > std::fabs(d.x))) {
        if (open) hint(refusalHint(d, swipeTime, minAngle, maxAngle));
        return;
    }
    if (time().timeScale() == 0.0f) return;
    const float sx = d.x * m_xScalar;
    const float theta = std::atan2(d.y, sx) * 57.29578f;
    if (!(minAngle < theta && theta < maxAngle) || m_fired) {
        if (open) hint(refusalHint(d, swipeTime, minAngle, maxAngle));
        return;
    }
    const Vec3 u = Vec3{sx, 0.0f, d.y}.normalized();
    float speed = d.length() / swipeTime;  // the whole unscaled drag, pixels per second
    if (response) speed = response->launchSpeed(speed, engine::Display::of(engine()).height());
    if (m_ball) {
        const FlickScript* flick = engine().findObjectOfType<FlickScript>();
        m_ball->spin = BowlingStyle::release(BowlingStyle::stored(engine().settings()), flick ? flick->bow() : 0.0f);
        // Turned out to the hook line, on top of the player's own turn of the ball.
        const float a = hookLineAngle(m_ball->spin, speed * m_power) * engine::DEG2RAD;
        const Vec3 w{u.x * std::cos(a) - u.z * std::sin(a), u.y, u.x * std::sin(a) + u.z * std::cos(a)};
        m_ball->fireBall(Vec3{speed * w.x * m_power, speed * w.y * m_power, speed * w.z * m_power});
    }
    m_fired = true;
}

}  // namespace Alleycraft
