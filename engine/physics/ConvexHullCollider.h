#pragma once
// Convex hull of a point cloud. The margin is added OUTWARD (the shape is the hull grown by a sphere
// of that radius, with rounded edges): pass points already inset by the margin when the hull must
// keep its size.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexHullCollider : public Collider {
public:
    ConvexHullCollider() : Collider(ColliderKind::ConvexHull) {}
    explicit ConvexHullCollider(std::vector<Vec3> p) : Collider(ColliderKind::ConvexHull), points(std::move(p)) {}
    std::vector<Vec3> points;  // object space (before `center`), world units; at least 4 not coplanar
};

}  // namespace engine
