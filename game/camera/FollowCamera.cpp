#include "game/camera/FollowCamera.h"

#include "engine/core/Engine.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

FollowCamera::FollowCamera() {
    subscribeWhileEnabled<BaseGameManager::OnSetActiveBall>(&FollowCamera::onSetActiveBall);
}

void FollowCamera::lateUpdate() { lerpTowardsBallTransform(); }

void FollowCamera::onSetActiveBall(engine::Transform& t) { m_ballTransform = &t; }

bool FollowCamera::ballStillExists() const {
    // The ball may have been destroyed since it was announced; never touch a freed transform.
    for (engine::GameObject* o : engine().objects())
        if (&o->transform() == m_ballTransform) return true;
    return false;
}

void FollowCamera::lerpTowardsBallTransform() {
    if (!m_ballTransform) return;
    if (!ballStillExists()) {
        m_ballTransform = nullptr;
        return;
    }
    float targetZ = m_ballTransform->position().z;
    if (targetZ > maxZ) targetZ = maxZ;
    const float t = engine::clamp01(time().smoothDeltaTime() * lerpTime);
    const engine::Vec3 p = transform().position();
    transform().setPosition(p + (engine::Vec3{0.0f, 0.0f, targetZ} - p) * t);
}

}  // namespace Alleycraft
