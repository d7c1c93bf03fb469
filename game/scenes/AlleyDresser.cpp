#include "game/scenes/AlleyDresser.h"

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/MyQualitySettings.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/lane/PinSetter.h"
#include "game/players/BasePlayer.h"
#include "game/scenes/ContactShadow.h"
#include "game/scenes/LaneVisuals.h"

namespace Alleycraft {

namespace {
bool plain(const engine::GameObject& o) { return !o.getComponent<engine::MeshRenderer>(); }

// Blob radii on the boards, metres: the blob fades out from its middle, so it reaches well past the
// pin's belly and the ball to show around them.
constexpr float PIN_SHADOW_RADIUS = 0.11f;
constexpr float BALL_SHADOW_RADIUS = 0.21f;

void addContactShadow(engine::GameObject& caster, float radius, engine::Vec3 center, float restHeight) {
    if (caster.getComponent<ContactShadow>()) return;
    auto& s = caster.addComponent<ContactShadow>();
    s.radius = radius;
    s.center = center;
    s.restHeight = restHeight;
}
}  // namespace

int AlleyDresser::playerIndexOf(const engine::GameObject& ball) {
    for (const engine::Transform* t = &ball.transform(); t; t = t->parent())
        if (const auto* p = t->gameObject().getComponent<BasePlayer>()) return p->playerIndex;
    return 0;
}

void AlleyDresser::onStart() {
    equipCamera();
    addDeviceSettings(engine());
    dressNewObjects();
}

void AlleyDresser::lateUpdate() { dressNewObjects(); }

void AlleyDresser::equipCamera() {
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    engine::GameObject& o = cam->gameObject();
    if (!o.getComponent<engine::FastBloom>()) o.addComponent<engine::FastBloom>();
    if (!o.getComponent<MyQualitySettings>()) o.addComponent<MyQualitySettings>();
}

int AlleyDresser::dressNewObjects() {
    // Nothing appeared, woke or changed hands since the last look: nothing new to dress.
    if (m_looked && engine().objectsVersion() == m_seenVersion) return 0;
    int dressed = 0;
    for (Pin* pin : engine().findObjectsOfType<Pin>()) {
        if (!plain(pin->gameObject())) continue;
        // A pin's origin is its crown.
        dressPin(pin->gameObject(), {0.0f, -lane.pinHeight, 0.0f});
        addContactShadow(pin->gameObject(), PIN_SHADOW_RADIUS, {0.0f, -0.5f * lane.pinHeight, 0.0f},
                         0.5f * lane.pinHeight);
        ++dressed;
    }
    for (Ball* ball : engine().findObjectsOfType<Ball>()) {
        if (plain(ball->gameObject())) {
            dressBall(ball->gameObject(), playerIndexOf(ball->gameObject()));
            addContactShadow(ball->gameObject(), BALL_SHADOW_RADIUS, {}, lane.ballRadius);
            ++dressed;
        }
        if (ball->pointerGO && plain(*ball->pointerGO)) {
            dressAimMarker(*ball->pointerGO);
            ++dressed;
        }
    }
    for (PinSetter* setter : engine().findObjectsOfType<PinSetter>()) {
        if (setter->assembly && plain(setter->assembly->gameObject())) {
            dressPinSetterAssembly(setter->assembly->gameObject(), lane);
            ++dressed;
        }
        if (setter->sweeper && plain(setter->sweeper->gameObject())) {
            dressSweeper(setter->sweeper->gameObject(), lane);
            ++dressed;
        }
    }
    // Dressing adds meshes, which moves the version: take it after, so the next look is free.
    m_looked = true;
    m_seenVersion = engine().objectsVersion();
    return dressed;
}

}  // namespace Alleycraft
