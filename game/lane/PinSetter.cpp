#include "game/lane/PinSetter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animation.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"

namespace Alleycraft {

namespace {
bool held(const Pin& pin) {
    const engine::RigidBody* rb = pin.getComponent<engine::RigidBody>();
    return !pin.isDown() && rb && rb->isKinematic();
}
}  // namespace

PinSetter::PinSetter() {
    subscribeWhileEnabled<BaseGameManager::OnSetPins>(&PinSetter::onSetPins);
    subscribeWhileEnabled<BaseGameManager::OnSweepPins>(&PinSetter::onSweepPins);
}

void PinSetter::onDisable() {
    HubComponent::onDisable();
    carry(0.0f);
    m_lifted.clear();
}

void PinSetter::setMotionSpeed(float speed) {
    if (assembly) assembly->speed = speed;
    if (sweeper) sweeper->speed = speed;
}

void PinSetter::onSetPins(bool) {
    if (!assembly) return;
    // A new setting motion ends any lift: the pins go back where they were held.
    carry(0.0f);
    m_lifted.clear();
    assembly->gameObject().setActive(true);
    assembly->play();
}

void PinSetter::onSweepPins() {
    if (assembly && gripHeight > 0.0f) {
        assembly->gameObject().setActive(true);
        if (assembly->play(SWEEP_CLIP)) {
            carry(0.0f);
            m_lifted.clear();
            for (Pin* p : engine().findObjectsOfType<Pin>())
                if (held(*p)) m_lifted.push_back({p, p->transform().position()});
        }
    }
    if (!sweeper) return;
    sweeper->gameObject().setActive(true);
    sweeper->play();
}

void PinSetter::lateUpdate() {
    if (m_lifted.empty() || !assembly) return;
    carry(std::max(0.0f, assembly->transform().localPosition().y - gripHeight));
    if (!assembly->isPlaying()) {
        carry(0.0f);
        m_lifted.clear();
    }
}

void PinSetter::carry(float lift) {
    // A pin the match has put back in play (a new rack, a cleared deck) is no longer the setter's.
    for (const Lifted& l : m_lifted)
        if (held(*l.pin)) l.pin->transform().setPosition(l.rest + engine::Vec3{0.0f, lift, 0.0f});
}

}  // namespace Alleycraft
