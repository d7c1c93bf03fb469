#pragma once
// Box collider; the margin lies inside the box, so `size` is the true size.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderKind::Box) {}
    explicit BoxCollider(Vec3 s) : Collider(ColliderKind::Box), size(s) {}
    Vec3 size{1, 1, 1};  // full edge lengths, world units
};

}  // namespace engine
