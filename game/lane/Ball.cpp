#include "game/lane/Ball.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/picking/PointerPicking.h"
#include "engine/render/Camera.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/BowlingPitTrigger.h"

namespace Alleycraft {

using engine::Vec3;

void Ball::onStart() {
    m_rigidBody = getComponent<engine::RigidBody>();
    m_initalPos = transform().position();
    m_initalRot = transform().rotation();
    if (pointerGO) pointerGO->setActive(true);
    // The sideways drag before the launch needs the pointer over the ball's collider.
    engine::PointerPicking::of(engine());
}

Ball::Ball() { subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&Ball::onBallHitBowlingPit); }

void Ball::fireBall(Vec3 vec) { _fireBall(vec); }
void Ball::fireBallRPC(Vec3 vec) { _fireBall(vec); }

void Ball::_fireBall(Vec3 vec) {
    if (!m_rigidBody || time().timeScale() == 0.0f) return;
    if (auto* rolling = getComponent<engine::AudioSource>()) rolling->play();
    BaseGameManager::fireBall();
    if (pointerGO) pointerGO->setActive(false);
    m_fired = true;
    m_arrived = false;
    m_rollTime = m_stillTime = 0.0f;
    m_rigidBody->setKinematic(false);
    m_rigidBody->addForce(transform().rotation() * vec, forceMode);
    m_rigidBody->addTorque(angVel, forceMode);
}

void Ball::reset() {
    if (!m_fired) return;
    m_fired = false;
    if (pointerGO) pointerGO->setActive(true);
    transform().setRotation(m_initalRot);
    if (m_rigidBody) {
        m_rigidBody->setKinematic(false);
        m_rigidBody->setAngularVelocity({});
        m_rigidBody->setVelocity({});
        m_rigidBody->setKinematic(true);
    }
    transform().setPosition(m_initalPos);
    m_arrived = false;
}

void Ball::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") == std::string::npos) return;
    m_arrived = true;
    if (auto* rolling = getComponent<engine::AudioSource>()) rolling->stop();
}

void Ball::fixedUpdate() {
    if (!m_fired || m_arrived || !m_rigidBody || m_rigidBody->isKinematic()) return;
    const float dt = time().deltaTime();
    m_rollTime += dt;
    m_stillTime = m_rigidBody->velocity().length() < stuckSpeed ? m_stillTime + dt : 0.0f;
    const Vec3 p = transform().position();
    const bool outside = p.y < lowestY || p.z < m_initalPos.z - 1.0f;
    if (outside || m_stillTime >= stuckSeconds || m_rollTime >= maxRollSeconds) reportArrival();
}

void Ball::reportArrival() {
    // Reported under the pit's own identifier, so that every listener treats it as the pit.
    std::string id = "bowlingPit";
    for (BowlingPitTrigger* t : engine().findObjectsOfType<BowlingPitTrigger>())
        if (t->triggerID.find("Pit") != std::string::npos) {
            id = t->triggerID;
            break;
        }
    m_arrived = true;
    BaseGameManager::ballHitBowlingPit(id);
}

// --- sideways drag before the launch ---------------------------------------------------------------

void Ball::onPointerDown(const engine::PointerEvent& e) {
    if (m_fired) return;
    const engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    m_mouseDown = true;
    m_prevLoc = {e.position.x, e.position.y, screenPoint.z};
    screenPoint = cam->worldToScreenPoint(transform().position());
    offset = transform().position() - cam->screenToWorldPoint({e.position.x, e.position.y, screenPoint.z});
}

void Ball::onPointerDrag(const engine::PointerEvent& e) {
    if (m_fired || !m_mouseDown) return;
    const engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    // Far above or below the press the pointer is making a flick, not a slide.
    if (std::fabs(m_prevLoc.y - e.position.y) >= dragThreshold) return;
    const Vec3 w = cam->screenToWorldPoint({e.position.x, e.position.y, screenPoint.z});
    const Vec3 p = transform().position();
    transform().setPosition({w.x + offset.x, p.y, p.z});
}

void Ball::onPointerUp(const engine::PointerEvent&) { m_mouseDown = false; }

// --- gutters ---------------------------------------------------------------------------------------

void Ball::straighten() {
    if (!m_rigidBody) return;
    m_rigidBody->setAngularVelocity({});
    m_rigidBody->setVelocity({0.0f, 0.0f, m_rigidBody->velocity().z});
}

void Ball::onCollisionEnter(const engine::Collision& c) {
    if (c.gameObject->tag() != "Gutter") return;
    BaseGameManager::gutterBall();
    straighten();
    const Vec3 p = transform().position();
    float target = p.x;
    if (p.x > 0.0f) target = gutterPositions.y;
    if (target < 0.0f) target = gutterPositions.x;
    transform().setPosition({target, p.y, p.z});
}

void Ball::onCollisionStay(const engine::Collision& c) {
    if (c.gameObject->tag() == "Gutter") straighten();
}

}  // namespace Alleycraft
