#pragma once
// The engine's physics (on Bullet, kept inside engine/physics/*.cpp): steps the world once per fixed
// step (Time::fixedDeltaTime, 1/240 s: a ball at 11 m/s moves 4.6 cm per step against a 12 cm pin),
// keeps transforms and bodies in step, delivers contacts and triggers, answers ray casts and sends the
// pointer-over-collider hooks. Created on first use by Physics::of(engine).
//
// Per fixed step: transforms moved by code push their pose into the world; one world step; dynamic
// bodies write their pose back; then onCollisionEnter / Stay / Exit and onTriggerEnter go to every
// enabled component of both objects (none to an object being destroyed). Callbacks may move, enable,
// disable or destroy anything; changes to the world take effect from the next step.
// Per frame (step 5): a press of the primary button over a collider (ray from the main camera) sends
// onPointerDown to that object, then onPointerDrag each later frame it is held, onPointerUp on release.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Collider;
class GameObject;

/// The nearest collider along a ray; `collider` is null when nothing was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point;                        // world units
    Vec3 normal;                       // surface normal at the point, unit length
    float distance = 0.0f;             // from the ray origin, world units
    explicit operator bool() const { return collider != nullptr; }
};

class Physics : public Subsystem {
public:
    /// Bodies slower than these for SLEEP_SECONDS are put to rest. Low enough that a pin rocking back
    /// from 9 degrees is not frozen mid-wobble (Bullet's defaults: 0.8 m/s, 1 rad/s, 2 s).
    static constexpr float SLEEP_LINEAR_SPEED = 0.05f;  // m/s
    static constexpr float SLEEP_ANGULAR_SPEED = 0.2f;  // rad/s
    static constexpr float SLEEP_SECONDS = 0.25f;
    /// Constraint solver passes per step.
    static constexpr int SOLVER_ITERATIONS = 10;

    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The engine's physics, created (and registered) on first use.
    static Physics& of(Engine& engine);

    /// Gravity, world units per second squared (default 9.81 down).
    Vec3 gravity() const;
    void setGravity(Vec3 g);
    /// Contacts between surfaces named `a` and `b` (either order) use `combined`'s friction, rolling
    /// friction and restitution instead of the mix of the two materials.
    void setPairMaterial(std::string_view a, std::string_view b, const PhysicsMaterial& combined);
    /// Colliders of layers `a` and `b` (0..31) neither collide nor trigger each other (`ignore`), or
    /// do again. An object's shape takes the layer of its first collider.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    /// Nearest collider hit by `ray` within `maxDistance` world units, any layer; triggers only if asked.
    RaycastHit raycast(const Ray& ray, float maxDistance, bool hitTriggers = false) const;
    /// Bodies in the world, and how many of the movable ones are awake (diagnostics, benchmarks).
    int bodyCount() const;
    int awakeBodyCount() const;

    /// Rebuilds `object`'s collision objects from its enabled colliders and rigid body before the
    /// next step or ray cast (colliders and bodies ask for it when enabled, disabled or refreshed).
    void rebuild(GameObject& object);

    void fixedStep(float dt) override;
    void pointerStep() override;
    void componentDestroyed(Component& c) override;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
