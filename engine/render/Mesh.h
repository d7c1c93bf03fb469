#pragma once
// Triangle mesh data, described without any graphics API. Renderers upload a mesh once and keep it
// by `id()`; change the data through the mutators (or call touch()) so that they upload it again.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct Vertex {
    Vec3 position;  // object space, world units
    Vec3 normal;    // unit length, pointing out of the surface
    Vec2 uv;        // texture coordinates (u across, v along)
};

/// Axis-aligned box, world units.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh();

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    bool empty() const { return m_indices.empty(); }
    /// Box around every vertex (zero when empty).
    Bounds bounds() const;
    /// Identity of this content for caches: changes whenever the data changes.
    std::uint64_t id() const { return m_id; }

    /// Appends a vertex; returns its index.
    std::uint32_t addVertex(const Vertex& v);
    /// Appends a triangle of three vertex indices.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Appends `other` turned by `rotation`, scaled per axis by `scale` and moved by `offset`.
    void append(const Mesh& other, Vec3 offset = {}, Quat rotation = {}, Vec3 scale = Vec3::one());
    /// Turns every triangle so that it faces the way its vertex normals point (the winding the
    /// renderers cull by: clockwise seen from the front, in the engine's left-handed world).
    void orientTriangles();
    /// Marks the data as changed.
    void touch();

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::uint64_t m_id;
};

}  // namespace engine
