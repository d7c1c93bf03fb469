#pragma once
// Base class of every behaviour attached to a GameObject. The engine calls the hooks below; all are
// empty by default. Life cycle and frame order are those of Engine.h.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
class RigidBody;
class Input;
class Time;

/// One contact as reported to a component: the other object and where the two touch.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other object's collider
    RigidBody* rigidBody = nullptr;    // the other object's body, if any
    Vec3 point;                        // a contact point, world units
    Vec3 normal;                       // from the other object towards this one
    Vec3 relativeVelocity;             // this body's velocity minus the other's, units per second
};

/// The pointer as seen by onPointerDown / onPointerDrag / onPointerUp.
struct PointerEvent {
    Vec2 position;  // pixels from the bottom-left corner
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- hooks -------------------------------------------------------------------------------
    /// Once, when the object is first active (before onEnable).
    virtual void onCreate() {}
    /// Each time the component becomes enabled on an active object.
    virtual void onEnable() {}
    /// Once, before the component's first update (also before the first fixedUpdate).
    virtual void onStart() {}
    /// Each physics step, before the physics engine steps.
    virtual void fixedUpdate() {}
    /// Each frame.
    virtual void update() {}
    /// Each frame, after every update and the routine step.
    virtual void lateUpdate() {}
    /// Cameras: each frame just before the scene is drawn.
    virtual void onPreCull() {}
    /// Each time the component stops being enabled on an active object (also before destruction).
    virtual void onDisable() {}
    /// Once, when the object or component is destroyed (only if onCreate ran).
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    /// A collider entered a trigger of this object, or this object's collider entered a trigger.
    virtual void onTriggerEnter(Collider&) {}
    /// The primary pointer went down over this object's collider. The pointer hooks come from
    /// PointerPicking (engine/picking), which a component that takes them asks for.
    virtual void onPointerDown(const PointerEvent&) {}
    /// Each frame while the pointer that went down over this object is held.
    virtual void onPointerDrag(const PointerEvent&) {}
    /// The pointer that went down over this object went up (anywhere).
    virtual void onPointerUp(const PointerEvent&) {}

    // --- identity ----------------------------------------------------------------------------
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    Input& input() const;
    const Time& time() const;

    /// Enables or disables this component (onEnable/onDisable run when the object is active).
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    /// True when enabled, its object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroyed; }
    bool hasStarted() const { return m_started; }

    /// First component of type T on the own object, or null.
    template <class T>
    T* getComponent() const;
    /// First component of type T on the own object or its descendants (depth first), or null.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

    // --- timed sequences ---------------------------------------------------------------------
    /// Starts a routine owned by this component; its first step runs inside this call.
    RoutineId startRoutine(Routine routine);
    /// Stops one routine of this component.
    void stopRoutine(RoutineId id);
    /// Stops every routine of this component (delayed calls stay).
    void stopAllRoutines();
    /// Calls `fn` once after `seconds` of game time, unless cancelled or destroyed first.
    RoutineId invokeAfter(float seconds, std::function<void()> fn);
    /// Cancels every pending delayed call of this component.
    void cancelInvokes();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
    unsigned m_hooks = 0;          // which per-frame hooks the concrete type overrides
    long long m_enableStamp = -1;  // pass in which it was last enabled: it joins from the next one
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_active = false;  // enabled and on an active, live object: onEnable has run
    bool m_destroyed = false;
};

}  // namespace engine
