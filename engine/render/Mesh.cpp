#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Mesh::Mesh() : m_id(nextMeshId()) {}

void Mesh::touch() { m_id = nextMeshId(); }

Bounds Mesh::bounds() const {
    if (m_vertices.empty()) return {};
    Bounds b{m_vertices[0].position, m_vertices[0].position};
    for (const Vertex& v : m_vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
    }
    return b;
}

std::uint32_t Mesh::addVertex(const Vertex& v) {
    m_vertices.push_back(v);
    touch();
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_indices.insert(m_indices.end(), {a, b, c});
    touch();
}

void Mesh::append(const Mesh& other, Vec3 offset, Quat rotation, Vec3 scale) {
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    // Normals under a non-uniform scale follow the inverse scale.
    const Vec3 inv{scale.x != 0 ? 1.0f / scale.x : 0.0f, scale.y != 0 ? 1.0f / scale.y : 0.0f,
                   scale.z != 0 ? 1.0f / scale.z : 0.0f};
    for (const Vertex& v : other.m_vertices) {
        Vertex w = v;
        w.position = rotation * Vec3{v.position.x * scale.x, v.position.y * scale.y, v.position.z * scale.z} + offset;
        w.normal = (rotation * Vec3{v.normal.x * inv.x, v.normal.y * inv.y, v.normal.z * inv.z}).normalized();
        m_vertices.push_back(w);
    }
    for (std::uint32_t i : other.m_indices) m_indices.push_back(base + i);
    // A mirroring scale flips the winding; orientTriangles puts it right again.
    if (scale.x * scale.y * scale.z < 0.0f) orientTriangles();
    touch();
}

void Mesh::orientTriangles() {
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const Vertex& a = m_vertices[m_indices[t]];
        const Vertex& b = m_vertices[m_indices[t + 1]];
        const Vertex& c = m_vertices[m_indices[t + 2]];
        const Vec3 face = (b.position - a.position).cross(c.position - a.position);
        const Vec3 n = a.normal + b.normal + c.normal;
        // Clockwise seen from the front in a left-handed world: the plain cross product points inwards.
        if (face.dot(n) > 0.0f) std::swap(m_indices[t + 1], m_indices[t + 2]);
    }
    touch();
}

}  // namespace engine
