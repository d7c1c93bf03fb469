#pragma once
// Draws a mesh with a material at its object's world pose. Pure description: the platform's
// renderer reads it every frame; headless runs ignore it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<const Mesh> mesh;    // null draws nothing
    std::shared_ptr<Material> material;  // null draws plain white
    Vec3 offset{0, 0, 0};                // mesh placement in the object's space, before its pose
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace engine
