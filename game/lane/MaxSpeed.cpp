#include "game/lane/MaxSpeed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace Alleycraft {

void MaxSpeed::onStart() { m_rigidBody = getComponent<engine::RigidBody>(); }

void MaxSpeed::fixedUpdate() { clampVelocity(); }

void MaxSpeed::clampVelocity() {
    if (!m_rigidBody || m_rigidBody->isKinematic()) return;
    const engine::Vec3 v = m_rigidBody->velocity();
    const float s = v.length();
    if (s > maxSpeed) m_rigidBody->setVelocity(v.normalized() * maxSpeed);
}

}  // namespace Alleycraft
