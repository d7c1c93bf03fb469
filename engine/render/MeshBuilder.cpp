#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {

namespace {
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    const auto i = m.addVertex({a, n, ua});
    m.addVertex({b, n, ub});
    m.addVertex({c, n, uc});
    m.addVertex({d, n, ud});
    m.addTriangle(i, i + 1, i + 2);
    m.addTriangle(i, i + 2, i + 3);
}
}  // namespace

Mesh box(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // Each face: four corners counter-clockwise around its normal; orientTriangles settles the winding.
    quad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1}, {0, 0}, {size.x, 0},
         {size.x, size.y}, {0, size.y});
    quad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1}, {0, 0}, {size.x, 0},
         {size.x, size.y}, {0, size.y});
    quad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0}, {0, 0}, {size.z, 0},
         {size.z, size.y}, {0, size.y});
    quad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0}, {0, 0}, {size.z, 0},
         {size.z, size.y}, {0, size.y});
    quad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0}, {0, 0}, {0, size.z},
         {size.x, size.z}, {size.x, 0});
    quad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0}, {0, size.z}, {0, 0},
         {size.x, 0}, {size.x, size.z});
    m.orientTriangles();
    return m;
}

Mesh plane(float width, float depth, int cellsX, int cellsZ) {
    Mesh m;
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    const float hx = width * 0.5f, hz = depth * 0.5f;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const float u = width * static_cast<float>(i) / static_cast<float>(cellsX);
            const float v = depth * static_cast<float>(j) / static_cast<float>(cellsZ);
            m.addVertex({{u - hx, 0, v - hz}, {0, 1, 0}, {u, v}});
        }
    const auto row = static_cast<std::uint32_t>(cellsX + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cellsZ); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cellsX); ++i) {
            const std::uint32_t a = j * row + i;
            m.addTriangle(a, a + row, a + row + 1);
            m.addTriangle(a, a + row + 1, a + 1);
        }
    m.orientTriangles();
    return m;
}

Mesh polygon(const std::vector<Vec2>& points) {
    Mesh m;
    if (points.size() < 3) return m;
    for (const Vec2& p : points) m.addVertex({{p.x, 0, p.y}, {0, 1, 0}, {p.x, p.y}});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) m.addTriangle(0, i, i + 1);
    m.orientTriangles();
    return m;
}

Mesh cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    return lathe({{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}}, segments);
}

Mesh tube(float radius, float height, int segments, bool inward) {
    Mesh m;
    segments = std::max(segments, 3);
    const float s = inward ? -1.0f : 1.0f;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 n{std::sin(a), 0, std::cos(a)};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        m.addVertex({n * radius, n * s, {u, 0}});
        m.addVertex({n * radius + Vec3{0, height, 0}, n * s, {u, height}});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m.addTriangle(a, c, b);
        m.addTriangle(b, c, d);
    }
    m.orientTriangles();
    return m;
}

Mesh lathe(const std::vector<Vec2>& profile, int segments) {
    Mesh m;
    const std::size_t n = profile.size();
    if (n < 2) return m;
    segments = std::max(segments, 3);
    auto same = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; };
    auto segNormal = [&](std::size_t i) {  // outward normal of the profile segment i -> i + 1, in (r, y)
        const Vec2 d = profile[i + 1] - profile[i];
        const float l = std::sqrt(d.x * d.x + d.y * d.y);
        return l > 1e-9f ? Vec2{d.y / l, -d.x / l} : Vec2{0, 0};
    };
    // Per profile point: the mean of its neighbouring segments' normals, one-sided at a doubled point.
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool creaseBefore = i > 0 && same(profile[i - 1], profile[i]);
        const bool creaseAfter = i + 1 < n && same(profile[i], profile[i + 1]);
        Vec2 sum{0, 0};
        if (i > 0 && !creaseBefore) sum = sum + segNormal(i - 1);
        if (i + 1 < n && !creaseAfter) sum = sum + segNormal(i);
        const float l = std::sqrt(sum.x * sum.x + sum.y * sum.y);
        normals[i] = l > 1e-9f ? sum * (1.0f / l) : Vec2{0, profile[i].y >= profile[n / 2].y ? 1.0f : -1.0f};
    }
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < n; ++i) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = 2.0f * PI * u;
            const float sx = std::sin(a), cz = std::cos(a);
            const Vec3 p{profile[i].x * sx, profile[i].y, profile[i].x * cz};
            const Vec3 nrm = Vec3{normals[i].x * sx, normals[i].y, normals[i].x * cz}.normalized();
            m.addVertex({p, nrm, {u, profile[i].y}});
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (same(profile[i], profile[i + 1])) continue;
        if (profile[i].x <= 0.0f && profile[i + 1].x <= 0.0f) continue;
        const auto r0 = static_cast<std::uint32_t>(i) * ring, r1 = r0 + ring;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Skip the triangle that would collapse onto the axis.
            if (profile[i].x > 0.0f) m.addTriangle(r0 + s, r0 + s + 1, r1 + s);
            if (profile[i + 1].x > 0.0f) m.addTriangle(r0 + s + 1, r1 + s + 1, r1 + s);
        }
    }
    m.orientTriangles();
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 bottom .. pi top
        profile.push_back({radius * std::sin(t), -radius * std::cos(t)});
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Mesh m = lathe(profile, segments);
    // Exact normals and a 0..1 v from pole to pole, rather than the lathe's height.
    Mesh out;
    for (const Vertex& v : m.vertices()) {
        Vertex w = v;
        w.normal = v.position.normalized();
        if (w.normal.sqrLength() == 0.0f) w.normal = v.normal;
        w.uv.y = clamp01((v.position.y + radius) / (2.0f * radius));
        out.addVertex(w);
    }
    const auto& idx = m.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) out.addTriangle(idx[i], idx[i + 1], idx[i + 2]);
    out.orientTriangles();
    return out;
}

}  // namespace engine::meshes
