#include "game/scenes/LaneMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "game/scenes/PinAsset.h"

namespace Alleycraft {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float BOARDS = 39.0f;
constexpr float MARK_LIFT = 0.0015f;  // markings float just above the boards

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
        // The same profile the pin collides with, as (radius, height) from the base's centre up.
        std::vector<Vec2> pts{{0.0f, 0.0f}};
        for (const Vec2& p : PinAsset::profile()) pts.push_back({p.y * 0.5f, p.x});
        // The base is flat: its rim point twice makes a sharp edge there.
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
    // Rows every metre along the lane: the lamps light the vertices.
    const int rows = std::max(1, static_cast<int>(std::ceil(z1 - z0)));
    Mesh m;
    for (int j = 0; j <= rows; ++j) {
        const float z = z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= SEGMENTS; ++i) {
            const float a = -half + 2.0f * half * static_cast<float>(i) / SEGMENTS;
            const Vec3 n{-std::sin(a), std::cos(a), 0.0f};
            m.addVertex({{r * std::sin(a), cy - r * std::cos(a), z}, n, {r * (a + half), z}});
        }
    }
    const auto ring = static_cast<std::uint32_t>(SEGMENTS + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rows); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(SEGMENTS); ++i) {
            const std::uint32_t a = j * ring + i;
            m.addTriangle(a, a + ring, a + 1);
            m.addTriangle(a + 1, a + ring, a + ring + 1);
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
    for (int n = 1; n <= 10; ++n) {
        const Vec3 s = LaneDimensions::pinSpot(n);
        out[n - 1][0] = s.x;
        out[n - 1][1] = s.z - LaneDimensions::HEAD_PIN_Z + headPinZ;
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
