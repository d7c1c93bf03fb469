// Procedural meshes: closed shapes face outwards with the renderers' winding, bounds and texture
// coordinates are as documented.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Every triangle's plain cross product points inwards (clockwise seen from outside, the engine's
// left-handed winding), and every normal has unit length.
void expectFacingOut(const Mesh& m) {
    ASSERT_FALSE(m.empty());
    const Vec3 centre = m.bounds().center();
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        const Vec3 face = (b - a).cross(c - a);
        if (face.length() < 1e-9f) continue;
        const Vec3 outwards = (a + b + c) * (1.0f / 3.0f) - centre;
        EXPECT_LT(face.dot(outwards), 0.0f) << "triangle " << t / 3;
    }
    for (const Vertex& x : v) EXPECT_NEAR(x.normal.length(), 1.0f, 1e-4f);
}

struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    Vec3 size;
};

class ClosedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShape, FacesOutwardsWithItsSize) {
    const Mesh m = GetParam().make();
    expectFacingOut(m);
    const Vec3 s = m.bounds().size();
    EXPECT_NEAR(s.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(s.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(s.z, GetParam().size.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedShape,
    ::testing::Values(ShapeCase{"Box",
                                [] {
                                    return meshes::box({1, 2, 3});
                                },
                                {1, 2, 3}},
                      ShapeCase{"Cylinder", [] { return meshes::cylinder(0.5f, 2, 16); }, {1, 2, 1}},
                      ShapeCase{"Sphere", [] { return meshes::sphere(0.25f, 24, 12); }, {0.5f, 0.5f, 0.5f}},
                      // A spindle closed at both ends on the axis.
                      ShapeCase{"Lathe",
                                [] {
                                    return meshes::lathe({{0, 0}, {0.3f, 0.5f}, {0, 1}}, 12);
                                },
                                {0.6f, 1, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, LatheKeepsADoubledPointAsASharpEdge) {
    // A can: the rim is given twice, so the side's normals stay horizontal and the lid's vertical.
    const Mesh m = meshes::lathe({{0, 0}, {1, 0}, {1, 0}, {1, 2}, {1, 2}, {0, 2}}, 8);
    for (const Vertex& v : m.vertices()) {
        const bool onRim =
            std::fabs(std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z) - 1.0f) < 1e-4f;
        if (!onRim) continue;
        EXPECT_TRUE(std::fabs(v.normal.y) < 1e-4f || std::fabs(std::fabs(v.normal.y) - 1.0f) < 1e-4f)
            << "rim normal (" << v.normal.x << ", " << v.normal.y << ", " << v.normal.z << ")";
    }
}

TEST(MeshBuilder, TextureCoordinatesAreInMetresAndLatheVIsHeight) {
    const Mesh plane = meshes::plane(2.0f, 5.0f);
    float maxU = 0, maxV = 0;
    for (const Vertex& v : plane.vertices()) maxU = std::max(maxU, v.uv.x), maxV = std::max(maxV, v.uv.y);
    EXPECT_FLOAT_EQ(maxU, 2.0f);
    EXPECT_FLOAT_EQ(maxV, 5.0f);
    const Mesh turned = meshes::lathe({{0, 0}, {0.1f, 0.2f}, {0, 0.4f}}, 6);
    for (const Vertex& v : turned.vertices()) EXPECT_FLOAT_EQ(v.uv.y, v.position.y);
}

TEST(Mesh, AppendMovesTurnsAndScalesAndChangesTheId) {
    Mesh m;
    const auto before = m.id();
    m.append(meshes::box({1, 1, 1}), {10, 0, 0}, Quat::angleAxis(90, Vec3::up()), {2, 1, 1});
    EXPECT_NE(m.id(), before);
    // Scaled 2 along its own x, then turned a quarter about y: 2 long along world z.
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.center().x, 10.0f, 1e-4f);
    expectFacingOut(m);
}

TEST(Mesh, AppendWithAMirroringScaleStillFacesOut) {
    Mesh m;
    m.append(meshes::sphere(1.0f, 12, 6), {}, {}, {-1, 1, 1});
    expectFacingOut(m);
}

}  // namespace
