#pragma once
// The alley's shapes in real bowling dimensions (metres): the lane's layout and the meshes of the
// turned pin, the ball, the gutter channel, the lane markings and the aiming arrow. World axes:
// x across the lane (right positive), y up, z down the lane; the foul line is at z = 0 and the
// lane's surface at y = 0.

#include <memory>

#include "engine/render/Mesh.h"

namespace Alleycraft {

/// Where the parts of one lane lie, metres.
struct LaneLayout {
    float laneHalfWidth = 0.53f;     // 39 boards, 41.7 in
    float gutterWidth = 0.24f;       // gutter centre lines at +-0.65
    float gutterDepth = 0.05f;
    float cappingWidth = 0.10f;      // the divider beyond each gutter (half of it between two lanes)
    float cappingHeight = 0.025f;
    float foulLineZ = 0.0f;
    float headPinZ = 18.288f;        // 60 ft from the foul line
    float deckEndZ = 19.16f;         // back edge of the pin deck, where the pit begins
    float pitLength = 0.9f;
    float pitDepth = 0.25f;
    float approachLength = 4.6f;     // 15 ft behind the foul line
    float laneSpacing = 1.74f;       // centre to centre of neighbouring lanes: cappings meet
    float pinHeight = 0.381f;        // 15 in
    float ballRadius = 0.108f;       // 8.5 in across

    float gutterCentre() const { return laneHalfWidth + gutterWidth * 0.5f; }
    float outerEdge() const { return laneHalfWidth + gutterWidth + cappingWidth; }
};

/// The pin, turned from the regulation profile, standing on y = 0; v runs 0 .. pinHeight.
std::shared_ptr<const engine::Mesh> pinMesh();
/// The ball, centred on its origin.
std::shared_ptr<const engine::Mesh> ballMesh();
/// A shallow gutter channel along z from z0 to z1, its rim at y = 0, centred on x = 0.
engine::Mesh gutterChannel(const LaneLayout& lane, float z0, float z1);
/// The foul line, the seven aiming arrows, the guide dots and the approach dots.
engine::Mesh laneMarkings(const LaneLayout& lane);
/// The ten pin spots on the deck (small discs), for the head pin at z = headPinZ.
engine::Mesh pinSpots(const LaneLayout& lane);
/// A flat arrow pointing +z, `length` long, lying on y = 0.
engine::Mesh aimArrow(float length);
/// The ten standard pin spots (x, z), head pin first, for the head pin at `headPinZ`.
void pinSpotPositions(float headPinZ, float out[10][2]);

}  // namespace Alleycraft
