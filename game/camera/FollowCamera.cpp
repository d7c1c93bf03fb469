#include "game/camera/FollowCamera.h"

#include "engine/core/Engine.h"
#include "game/core/BaseGameManager.h"
#include "game/core/LaneFlow.h"

namespace Alleycraft {

FollowCamera::FollowCamera() {
    subscribeWhileEnabled<BaseGameManager::OnSetActiveBall>(&FollowCamera::onSetActiveBall);
    subscribeWhileEnabled<BaseGameManager::OnFadeOut>(&FollowCamera::onFadeOut);
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&FollowCamera::onResetPlayer);
}

void FollowCamera::lateUpdate() {
    if (!m_homeKnown) {
        m_homeKnown = true;
        m_homeZ = transform().position().z;
    }
    if (m_returning)
        glideHome();
    else
        lerpTowardsBallTransform();
}

void FollowCamera::onFadeOut() {
    if (!m_homeKnown) return;
    m_returning = true;
    m_returnFrom = transform().position().z;
    m_returnElapsed = 0.0f;
    // The glide takes the wait before the rack changes (0.35 s at the quick pace), or a moment where
    // no flow times it.
    const LaneFlow* flow = engine().findObjectOfType<LaneFlow>();
    m_returnSeconds = flow && flow->cycleRunning() ? flow->secondsToNextStep() : 0.35f;
}

void FollowCamera::onResetPlayer(int) { m_returning = false; }

void FollowCamera::glideHome() {
    m_returnElapsed += time().deltaTime();
    const float u = m_returnSeconds > 0.0f ? engine::clamp01(m_returnElapsed / m_returnSeconds) : 1.0f;
    const float eased = u * u * (3.0f - 2.0f * u);
    transform().setPosition({0.0f, 0.0f, m_returnFrom + (m_homeZ - m_returnFrom) * eased});
}

void FollowCamera::onSetActiveBall(engine::Transform& t) {
    m_ballTransform = &t;
    m_ballSeen = false;
}

bool FollowCamera::ballStillExists() {
    // The ball may have been destroyed since it was announced; never touch a freed transform. Only a
    // change to the objects can take it away, so the walk is made again only after one.
    const unsigned long long version = engine().objectsVersion();
    if (m_ballSeen && version == m_ballSeenVersion) return true;
    m_ballSeen = false;
    for (engine::GameObject* o : engine().objects())
        if (&o->transform() == m_ballTransform) {
            m_ballSeen = true;
            m_ballSeenVersion = version;
            return true;
        }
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
