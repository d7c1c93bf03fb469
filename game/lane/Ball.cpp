#include "game/lane/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/picking/PointerPicking.h"
#include "engine/render/Camera.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/BowlingPitTrigger.h"
#include "game/lane/LaneOil.h"
#include "game/lane/Pin.h"
#include "game/scenes/LaneDimensions.h"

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
    m_onLane = m_laneDone = m_pinsMet = false;
    m_oil = engine().findObjectOfType<LaneOil>();
    m_contacts.clear();
    m_track.clear();
    m_launchedAt = time().time();
    m_rigidBody->setKinematic(false);
    const Vec3 push = transform().rotation() * vec;
    m_rigidBody->addForce(push, forceMode);
    m_rigidBody->addTorque(angVel, forceMode);
    if (spin.rpm != 0.0f)
        m_rigidBody->setAngularVelocity(m_rigidBody->angularVelocity() +
                                        LaneRoll::releaseSpin(push, spin.rpm, spin.rotation, spin.tilt));
}

const Ball* Ball::lastThrown(engine::Engine& engine) {
    const Ball* last = nullptr;
    for (const Ball* b : engine.findObjectsOfType<Ball>())
        if (!b->track().empty() && (!last || b->launchedAt() > last->launchedAt())) last = b;
    return last;
}

Vec3 Ball::velocity() const {
    if (m_onLane) return m_roll.velocity;
    return m_rigidBody ? m_rigidBody->velocity() : Vec3{};
}

void Ball::startLaneModel() {
    const Vec3 p = transform().position();
    const Vec3 v = m_rigidBody->velocity();
    const float r = LaneDimensions::BALL_RADIUS;
    // Only a ball sitting on the lane's surface, heading down it, before the deck.
    if (p.z >= HANDOFF_Z || std::fabs(p.x) > LaneDimensions::LANE_HALF_WIDTH || std::fabs(p.y - r) > 0.01f ||
        v.z <= 0.0f) {
        m_laneDone = true;
        return;
    }
    m_roll.position = {p.x, r, p.z};
    m_roll.velocity = {v.x, 0.0f, v.z};
    m_roll.spin = m_rigidBody->angularVelocity();
    m_roll.radius = r;
    m_onLane = true;
    m_rigidBody->setKinematic(true);
    m_contacts.push_back({p.x, p.z});
}

void Ball::stepLaneModel(float dt) {
    const float mu = m_oil->pattern.friction(m_roll.position.x, m_roll.position.z);
    m_roll.step(dt, mu);
    const Vec3 w = m_roll.spin;
    const float turn = w.length() * dt;
    if (turn > 0.0f)
        transform().setRotation(
            (engine::Quat::angleAxis(turn * engine::RAD2DEG, w) * transform().rotation()).normalized());
    transform().setPosition(m_roll.position);
    m_contacts.push_back({m_roll.position.x, m_roll.position.z});
    const Vec3 p = m_roll.position;
    if (p.z >= HANDOFF_Z || std::fabs(p.x) > LaneDimensions::LANE_HALF_WIDTH || m_roll.velocity.z <= 0.0f) handOff();
}

void Ball::handOff() {
    m_onLane = false;
    m_laneDone = true;
    m_rigidBody->setKinematic(false);
    m_rigidBody->setVelocity(m_roll.velocity);
    m_rigidBody->setAngularVelocity(m_roll.spin);
    if (m_oil) m_oil->pattern.wear(m_contacts);
}

void Ball::record() {
    BallTrackPoint t;
    t.time = m_rollTime;
    t.position = transform().position();
    t.velocity = velocity();
    t.spin = m_onLane ? m_roll.spin : m_rigidBody->angularVelocity();
    // Met by contact, or by reach: a pin's widest part within touch of the ball's (the contact
    // report of a glancing first touch can come a step late).
    constexpr float PIN_BELLY = 0.0605f, TOUCH = 0.002f;
    const float reach = LaneDimensions::BALL_RADIUS + PIN_BELLY + TOUCH;
    // Looked up afresh (racks come and go), and only near the rack.
    if (!m_pinsMet && t.position.z > LaneDimensions::HEAD_PIN_Z - 0.5f)
        for (const Pin* pin : engine().findObjectsOfType<Pin>()) {
            if (m_pinsMet) break;
            const Vec3 d = pin->transform().position() - t.position;
            if (d.x * d.x + d.z * d.z < reach * reach) m_pinsMet = true;
        }
    t.pinsMet = m_pinsMet;
    const float mu = m_oil ? m_oil->pattern.friction(t.position.x, t.position.z) : OilPattern::DRY_FRICTION;
    if (m_onLane) {
        t.phase = m_roll.phase(mu);
    } else {
        LaneRoll deck;
        deck.velocity = t.velocity;
        deck.spin = t.spin;
        deck.radius = LaneDimensions::BALL_RADIUS;
        const Vec3 u = deck.slip();
        t.phase = std::sqrt(u.x * u.x + u.z * u.z) <= DECK_ROLLING_SLIP ? LaneRoll::Phase::Roll : deck.phase(mu);
    }
    m_track.push_back(t);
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
    m_onLane = false;
    m_laneDone = true;
}

void Ball::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") == std::string::npos) return;
    m_arrived = true;
    if (auto* rolling = getComponent<engine::AudioSource>()) rolling->stop();
}

void Ball::fixedUpdate() {
    if (!m_fired || !m_rigidBody) return;
    const float dt = time().deltaTime();
    if (m_onLane) {
        stepLaneModel(dt);
    } else if (!m_laneDone && m_oil && !m_rigidBody->isKinematic() && m_rigidBody->velocity().length() > 0.1f) {
        startLaneModel();
    }
    if (m_arrived || (m_rigidBody->isKinematic() && !m_onLane)) return;
    m_rollTime += dt;
    // The track runs to the back of the pit.
    if (transform().position().z < LaneDimensions::PIT_END_Z) record();
    m_stillTime = velocity().length() < stuckSpeed ? m_stillTime + dt : 0.0f;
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
    // The slide stops where the whole ball is still on the lane, never over a gutter's edge.
    const float limit = LaneDimensions::LANE_HALF_WIDTH - LaneDimensions::BALL_RADIUS;
    transform().setPosition({std::clamp(w.x + offset.x, -limit, limit), p.y, p.z});
}

void Ball::onPointerUp(const engine::PointerEvent&) { m_mouseDown = false; }

// --- gutters ---------------------------------------------------------------------------------------

void Ball::straighten() {
    if (!m_rigidBody) return;
    m_rigidBody->setAngularVelocity({});
    m_rigidBody->setVelocity({0.0f, 0.0f, m_rigidBody->velocity().z});
}

void Ball::onCollisionEnter(const engine::Collision& c) {
    if (c.gameObject->getComponent<Pin>()) m_pinsMet = true;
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
