#pragma once
// Sphere collider (exact: the margin is the radius itself).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}
    explicit SphereCollider(float r) : Collider(ColliderKind::Sphere), radius(r) {}
    float radius = 0.5f;  // world units
};

}  // namespace engine
