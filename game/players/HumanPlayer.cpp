#include "game/players/HumanPlayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Ball.h"

namespace Alleycraft {

using engine::Vec3;

HumanPlayer::HumanPlayer() {
    xScalar = 0.25f;
    power = 100.0f;
    xMax = 1.0f;
}

void HumanPlayer::onStart() {
    BasePlayer::onStart();
    const int rank = engine().settings().getInt("Rank", 0);
    m_power = power - powerScalarPerLevel * static_cast<float>(rank);
    m_xScalar = xScalar * static_cast<float>(rank);
}

void HumanPlayer::onEnable() {
    BasePlayer::onEnable();
    BaseGameManager::subscribe<BaseGameManager::OnFlick>(this, &HumanPlayer::onFlick);
}

void HumanPlayer::onDisable() {
    BasePlayer::onDisable();
    BaseGameManager::unsubscribe<BaseGameManager::OnFlick>(this, &HumanPlayer::onFlick);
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
    // A press on the ball drags it sideways instead (the ball's own drag).
    const engine::RaycastHit hit = engine::Physics::of(engine()).raycast(ray, 1000.0f);
    if (!hit.collider) return;
    if (hit.gameObject && hit.gameObject->name().find("Ball") != std::string::npos) return;
    m_ball->transform().rotateLocal(Vec3::up(), axis * rotationSpeed * time().frameDeltaTime());
}

void HumanPlayer::onFlick(Vec3 startPos, Vec3 endPos, float swipeTime) {
    if (m_gameOver || !m_myTurn || swipeTime >= 0.5f) return;
    // A flick without duration has no speed; the scripted input can produce one.
    if (swipeTime <= 0.0f) return;
    const Vec3 d = endPos - startPos;
    if (!(std::fabs(d.y) > std::fabs(d.x))) return;
    if (time().timeScale() == 0.0f) return;
    const float sx = d.x * m_xScalar;
    const float theta = std::atan2(d.y, sx) * 57.29578f;
    if (!(minAngle < theta && theta < maxAngle) || m_fired) return;
    const Vec3 u = Vec3{sx, 0.0f, d.y}.normalized();
    const float speed = d.length() / swipeTime;   // the whole unscaled drag, pixels per second
    if (m_ball) m_ball->fireBall(Vec3{speed * u.x * m_power, speed * u.y * m_power, speed * u.z * m_power});
    m_fired = true;
}

}  // namespace Alleycraft
