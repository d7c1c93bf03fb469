#pragma once
// Several convex hulls moving as one shape (a concave solid such as a turned pin). Margins are added
// outward as for ConvexHullCollider. Give the rigid body an explicit inertia: the shape's own estimate
// is a box around it.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class CompoundCollider : public Collider {
public:
    CompoundCollider() : Collider(ColliderKind::Compound) {}
    explicit CompoundCollider(std::vector<std::vector<Vec3>> h)
        : Collider(ColliderKind::Compound), hulls(std::move(h)) {}
    std::vector<std::vector<Vec3>> hulls;  // each a convex point cloud in object space, world units
};

}  // namespace engine
