#pragma once
// Capsule collider along the object's y axis (exact: the margin is the radius itself).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}
    CapsuleCollider(float r, float h) : Collider(ColliderKind::Capsule), radius(r), height(h) {}
    float radius = 0.5f;  // world units
    float height = 2.0f;  // end to end including both caps, world units
};

}  // namespace engine
