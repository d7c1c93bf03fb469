#include "engine/picking/PointerPicking.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

PointerPicking& PointerPicking::of(Engine& engine) {
    if (PointerPicking* p = engine.subsystem<PointerPicking>()) return *p;
    return engine.addSubsystem<PointerPicking>(engine);
}

void PointerPicking::pointerStep() {
    // Without a physics world there are no colliders to press on; asking for one would create it.
    const Physics* physics = m_engine.subsystem<Physics>();
    if (!physics) return;
    const Input& in = m_engine.input();
    if (in.getButtonDown("Fire1")) {
        m_pressed = nullptr;
        if (const Camera* cam = Camera::main(m_engine)) {
            const Vec3 p = in.mousePosition();
            const RaycastHit hit = physics->raycast(cam->screenPointToRay({p.x, p.y}), cam->farClip);
            if (hit) {
                m_pressed = hit.gameObject;
                const PointerEvent ev{{p.x, p.y}};
                forEachLiveComponent(*m_pressed, [&](Component& c) { c.onPointerDown(ev); });
            }
        }
    } else if (m_pressed && in.getButton("Fire1")) {
        const Vec3 p = in.mousePosition();
        const PointerEvent ev{{p.x, p.y}};
        forEachLiveComponent(*m_pressed, [&](Component& c) { c.onPointerDrag(ev); });
    }
    if (m_pressed && in.getButtonUp("Fire1")) {
        const Vec3 p = in.mousePosition();
        const PointerEvent ev{{p.x, p.y}};
        GameObject* o = m_pressed;
        m_pressed = nullptr;
        forEachLiveComponent(*o, [&](Component& c) { c.onPointerUp(ev); });
    }
}

void PointerPicking::componentDestroyed(Component& c) {
    // Every component of a destroyed object passes here before the object is freed: let go of it now.
    if (m_pressed == &c.gameObject() && m_pressed->isDestroyed()) m_pressed = nullptr;
}

}  // namespace engine
