#include "game/lane/MinSpeed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void MinSpeed::onStart() { m_rigidBody = getComponent<engine::RigidBody>(); }

MinSpeed::MinSpeed() {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&MinSpeed::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&MinSpeed::onResetPlayer);
}

void MinSpeed::fixedUpdate() {
    if (m_on) clampVelocity();
}

void MinSpeed::clampVelocity() {
    if (!m_rigidBody || m_rigidBody->isKinematic()) return;
    const engine::Vec3 v = m_rigidBody->velocity();
    const float s = v.length();
    // normalized() is zero at (nearly) zero speed, so a ball at rest is not pushed.
    if (s < minSpeed) m_rigidBody->setVelocity(v.normalized() * minSpeed);
}

void MinSpeed::onResetPlayer(int) { m_on = true; }

void MinSpeed::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Slow") != std::string::npos) m_on = false;
}

}  // namespace Alleycraft
