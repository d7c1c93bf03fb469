#pragma once
// The alley's shapes in real bowling dimensions (metres): the lane's layout and the meshes of the
// turned pin, the ball, the gutter channel, the lane markings and the aiming arrow. World axes:
// x across the lane (right positive), y up, z down the lane; the foul line is at z = 0 and the
// lane's surface at y = 0.

#include <memory>

#include "engine/render/Mesh.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

/// Where the parts of one lane lie, metres: the physical lane's dimensions (LaneDimensions) plus
/// what only the eye needs.
struct LaneLayout {
    float laneHalfWidth = LaneDimensions::LANE_HALF_WIDTH;
    float gutterWidth = LaneDimensions::GUTTER_OUTER_X - LaneDimensions::LANE_HALF_WIDTH;
    float gutterDepth = LaneDimensions::GUTTER_DEPTH;
    float cappingWidth = 0.095f;  // the divider beyond each gutter (half of it between two lanes)
    float cappingHeight = 0.025f;
    float foulLineZ = LaneDimensions::FOUL_LINE_Z;
    float headPinZ = LaneDimensions::HEAD_PIN_Z;
    float deckEndZ = LaneDimensions::DECK_END_Z;  // back edge of the pin deck, where the pit begins
    float pitLength = LaneDimensions::PIT_LENGTH;
    float pitDepth = -LaneDimensions::PIT_FLOOR_Y;
    float kickbackX = LaneDimensions::KICKBACK_X;
    float kickbackStartZ = LaneDimensions::KICKBACK_START_Z;
    float approachLength = LaneDimensions::APPROACH_LENGTH;
    float laneSpacing = 1.74f;  // centre to centre of neighbouring lanes: their cappings meet
    float pinHeight = LaneDimensions::PIN_HEIGHT;
    float ballRadius = LaneDimensions::BALL_RADIUS;

    float gutterCentre() const { return laneHalfWidth + gutterWidth * 0.5f; }
    float outerEdge() const { return laneHalfWidth + gutterWidth + cappingWidth; }
};

/// The pin, turned from the regulation profile of PinAsset, standing on y = 0; v runs 0 .. pinHeight.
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
