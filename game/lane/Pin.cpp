#include "game/lane/Pin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

using engine::Vec3;

namespace {
// Where cleared pins go: far down the lane, out of play.
constexpr float CLEARED_Z = 5000.0f;
}  // namespace

void Pin::onCreate() {
    m_initalPos = transform().position();
    m_initalRot = transform().rotation();
    m_rigidBody = getComponent<engine::RigidBody>();
}

Pin::Pin() {
    subscribeWhileEnabled<BaseGameManager::OnResetPin>(&Pin::onResetPin);
    subscribeWhileEnabled<BaseGameManager::OnSetPins>(&Pin::onClearPins);
    subscribeWhileEnabled<BaseGameManager::OnRemovePin>(&Pin::onRemovePin);
}

void Pin::update() {
    if (m_rigidBody && (m_rigidBody->isKinematic() || !m_rigidBody->enabled())) return;
    updatePin();
    keepLeanerAwake();
    takeOutInPit();
}

bool Pin::liesWhollyInPit() const {
    const Vec3 c = m_rigidBody->worldCenterOfMass();
    if (c.z <= pitStartZ || c.y >= pitTopY) return false;
    if (c.z > pitStartZ + reach) return true;
    const Vec3 crown = transform().position(), base = crown - transform().rotation() * Vec3::up() * length;
    return std::max(crown.y, base.y) + bellyRadius < pitTopY;
}

void Pin::takeOutInPit() {
    if (!m_isDown || !m_rigidBody || !liesWhollyInPit()) return;
    if (m_rigidBody->velocity().length() >= engine::Physics::SLEEP_LINEAR_SPEED ||
        m_rigidBody->angularVelocity().length() >= engine::Physics::SLEEP_ANGULAR_SPEED)
        return;
    setColliders(false);
    m_rigidBody->setCanSleep(true);
    m_rigidBody->setEnabled(false);
    m_outInPit = true;
}

void Pin::setColliders(bool enabled) {
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(enabled);
}

void Pin::keepLeanerAwake() {
    if (!m_rigidBody) return;
    const float upright = (transform().rotation() * Vec3::up()).y;
    const float tilt = std::acos(std::clamp(upright, -1.0f, 1.0f)) * engine::RAD2DEG;
    const bool leaning = tilt > balanceDegrees && tilt < lyingDegrees && m_leanAwake < leanAwakeSeconds;
    if (leaning) {
        if (m_rigidBody->isSleeping()) m_rigidBody->wakeUp();
        m_leanAwake += time().deltaTime();
    }
    m_rigidBody->setCanSleep(!leaning);
}

void Pin::updatePin() {
    const float d = engine::distance(transform().position(), m_initalPos);
    const engine::Quat q = transform().rotation();
    // Signed on purpose: only a lean one way is seen here; the displacement rule sees every fall.
    if (q.z > pinWobbleRotZ && !m_isDown) {
        if (m_pinWobbleCounter > pinWobbleFrames) {
            // Down before the news goes out: a listener may look at which pins are down.
            m_isDown = true;
            BaseGameManager::pinDown();
        }
        ++m_pinWobbleCounter;
    }
    if (d > deltaChange && !m_isDown) {
        m_isDown = true;
        BaseGameManager::pinDown();
    }
}

void Pin::onClearPins(bool pinsUp) {
    if (!m_isDown && pinsUp) liftPins();
}

void Pin::liftPins() {
    if (m_rigidBody) m_rigidBody->setKinematic(true);
}

void Pin::handlePins(bool pinsUp) {
    if (pinsUp) liftPins();
}

void Pin::liftPinsRPC(bool pinsUp) {
    if (pinsUp) liftPins();
}

void Pin::lowerPins() {
    transform().setRotation(m_initalRot);
    if (m_rigidBody) m_rigidBody->setKinematic(true);
    transform().setPosition({m_initalPos.x, transform().position().y, m_initalPos.z});
}

void Pin::finishedLowering() {
    if (m_outInPit) setColliders(true);
    m_outInPit = false;
    if (m_rigidBody) {
        m_rigidBody->setEnabled(true);
        m_rigidBody->setKinematic(false);
    }
    transform().setPosition(m_initalPos);
}

void Pin::putBackLive() {
    if (m_outInPit) setColliders(true);
    m_outInPit = false;
    transform().setPosition(m_initalPos);
    transform().setRotation(m_initalRot);
    m_pinWobbleCounter = 0;
    m_leanAwake = 0.0f;
    if (m_rigidBody) {
        m_rigidBody->setEnabled(true);
        m_rigidBody->setKinematic(false);
        m_rigidBody->setVelocity({});
        m_rigidBody->setAngularVelocity({});
    }
}

void Pin::onRemovePin() {
    if (m_isDown) {
        const Vec3 p = transform().position();
        transform().setPosition({p.x, p.y, CLEARED_Z});
        // Out of play until the next rack, where nothing can touch it: no body, nothing to step.
        if (m_rigidBody) {
            m_rigidBody->setCanSleep(true);
            m_rigidBody->setEnabled(false);
        }
        m_pinWobbleCounter = 0;
        return;
    }
    putBackLive();
}

void Pin::onResetPin() {
    putBackLive();
    m_isDown = false;
}

}  // namespace Alleycraft
