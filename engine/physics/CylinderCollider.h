#pragma once
// Upright cylinder collider along the object's y axis; the margin rounds its edges inside the size.

#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    CylinderCollider() : Collider(ColliderKind::Cylinder) {}
    CylinderCollider(float r, float h) : Collider(ColliderKind::Cylinder), radius(r), height(h) {}
    float radius = 0.5f;  // world units
    float height = 1.0f;  // world units
};

}  // namespace engine
