#include "game/scenes/LaneMeshes.h"

#include <cmath>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace Alleycraft {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float INCH = 0.0254f;
constexpr float BOARDS = 39.0f;
constexpr float MARK_LIFT = 0.0015f;   // markings float just above the boards

Mesh disc(float radius, int segments) {
    std::vector<Vec2> rim;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * engine::PI * static_cast<float>(i) / static_cast<float>(segments);
        rim.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
    return engine::meshes::polygon(rim);
}

// x of the middle of board `k`, counted 1 .. 39 from the right-hand edge.
float boardX(const LaneLayout& lane, int k) {
    const float w = 2.0f * lane.laneHalfWidth / BOARDS;
    return lane.laneHalfWidth - (static_cast<float>(k) - 0.5f) * w;
}
}  // namespace

std::shared_ptr<const Mesh> pinMesh() {
    static const std::shared_ptr<const Mesh> shared = [] {
        // Height and diameter in inches, from the base up.
        const float profile[][2] = {{0.0f, 2.031f},   {0.75f, 2.828f},  {2.25f, 3.906f},  {3.375f, 4.510f},
                                    {4.5f, 4.766f},   {5.875f, 4.563f}, {7.25f, 3.703f},  {8.625f, 2.472f},
                                    {9.375f, 1.965f}, {10.0f, 1.797f},  {10.875f, 1.870f}, {11.75f, 2.094f},
                                    {12.625f, 2.406f}, {13.5f, 2.547f}, {14.375f, 2.094f}, {14.8f, 1.30f},
                                    {15.0f, 0.0f}};
        std::vector<Vec2> pts{{0.0f, 0.0f}};
        for (const auto& p : profile) pts.push_back({p[1] * 0.5f * INCH, p[0] * INCH});
        // The base is flat: repeat its rim point for a sharp edge.
        pts.insert(pts.begin() + 2, pts[1]);
        return std::make_shared<const Mesh>(engine::meshes::lathe(pts, 28));
    }();
    return shared;
}

std::shared_ptr<const Mesh> ballMesh() {
    static const std::shared_ptr<const Mesh> shared =
        std::make_shared<const Mesh>(engine::meshes::sphere(LaneLayout{}.ballRadius, 36, 18));
    return shared;
}

Mesh gutterChannel(const LaneLayout& lane, float z0, float z1) {
    // A circular arc through the two rims and the bottom, gutterDepth below them.
    const float c = lane.gutterWidth, s = lane.gutterDepth;
    const float r = (c * c / 4.0f + s * s) / (2.0f * s);
    const float half = std::asin(c * 0.5f / r);
    const float cy = -s + r;
    constexpr int SEGMENTS = 12;
    Mesh m;
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float a = -half + 2.0f * half * static_cast<float>(i) / SEGMENTS;
        const Vec3 p{r * std::sin(a), cy - r * std::cos(a), 0.0f};
        const Vec3 n{-std::sin(a), std::cos(a), 0.0f};
        const float u = r * (a + half);
        m.addVertex({{p.x, p.y, z0}, n, {u, z0}});
        m.addVertex({{p.x, p.y, z1}, n, {u, z1}});
    }
    for (std::uint32_t i = 0; i < SEGMENTS; ++i) {
        const std::uint32_t a = 2 * i;
        m.addTriangle(a, a + 1, a + 2);
        m.addTriangle(a + 1, a + 3, a + 2);
    }
    m.orientTriangles();
    return m;
}

Mesh laneMarkings(const LaneLayout& lane) {
    Mesh m;
    const float up = MARK_LIFT;
    // Foul line across lane and gutters.
    m.append(engine::meshes::plane(2.0f * (lane.laneHalfWidth + lane.gutterWidth), 0.02f), {0, up, lane.foulLineZ});
    // Aiming arrows on boards 5, 10, ... 35: a V whose middle arrow lies furthest out, at 16 ft.
    const float w = 2.0f * lane.laneHalfWidth / BOARDS;
    for (int k = 5; k <= 35; k += 5) {
        const float x = boardX(lane, k);
        const float z = lane.foulLineZ + 4.877f - std::fabs(static_cast<float>(k - 20)) / 5.0f * 0.3048f;
        m.append(engine::meshes::polygon({{-w * 0.7f, -0.11f}, {0.0f, 0.11f}, {w * 0.7f, -0.11f}}), {x, up, z});
    }
    // Guide dots at 7 ft, and approach dots 12 and 15 ft behind the foul line.
    const int dotBoards[] = {3, 5, 8, 11, 14, 26, 29, 32, 35, 37};
    for (int k : dotBoards) m.append(disc(0.009f, 10), {boardX(lane, k), up, lane.foulLineZ + 2.134f});
    const int approachBoards[] = {3, 5, 8, 11, 14, 20, 26, 29, 32, 35, 37};
    for (float z : {-3.658f, -4.572f})
        for (int k : approachBoards) m.append(disc(0.012f, 10), {boardX(lane, k), up, lane.foulLineZ + z});
    return m;
}

void pinSpotPositions(float headPinZ, float out[10][2]) {
    // Rows 10.392 in apart, pins 12 in apart within a row.
    const float dz = 10.392f * INCH, dx = 12.0f * INCH;
    int i = 0;
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j <= row; ++j, ++i) {
            out[i][0] = (static_cast<float>(j) - static_cast<float>(row) * 0.5f) * dx;
            out[i][1] = headPinZ + static_cast<float>(row) * dz;
        }
}

Mesh pinSpots(const LaneLayout& lane) {
    Mesh m;
    float spots[10][2];
    pinSpotPositions(lane.headPinZ, spots);
    for (const auto& s : spots) m.append(disc(0.028f, 16), {s[0], MARK_LIFT, s[1]});
    return m;
}

Mesh aimArrow(float length) {
    Mesh m;
    const float head = length * 0.35f, shaft = length - head;
    m.append(engine::meshes::polygon({{-0.025f, 0.0f}, {-0.025f, shaft}, {0.025f, shaft}, {0.025f, 0.0f}}));
    m.append(engine::meshes::polygon({{-0.075f, shaft}, {0.0f, length}, {0.075f, shaft}}));
    return m;
}

}  // namespace Alleycraft
