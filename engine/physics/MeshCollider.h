#pragma once
// Static triangle mesh (level geometry). Only for objects without a rigid body; the margin is added
// outward. Triangles are two-sided.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderKind::Mesh) {}
    MeshCollider(std::vector<Vec3> v, std::vector<std::uint32_t> i)
        : Collider(ColliderKind::Mesh), vertices(std::move(v)), indices(std::move(i)) {}
    std::vector<Vec3> vertices;          // object space, world units
    std::vector<std::uint32_t> indices;  // three per triangle
};

}  // namespace engine
