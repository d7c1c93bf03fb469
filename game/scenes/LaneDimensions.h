#pragma once
// The lane in real ten-pin dimensions, metres. World axes: x across (right positive), y up, z down
// the lane; the foul line is at z = 0 and the lane's surface at y = 0.

#include <cmath>

#include "engine/base/Math.h"

namespace Alleycraft {

struct LaneDimensions {
    static constexpr float FOUL_LINE_Z = 0.0f;
    static constexpr float APPROACH_LENGTH = 4.6f;    // 15 ft behind the foul line
    static constexpr float HEAD_PIN_Z = 18.29f;       // 60 ft from the foul line
    static constexpr float LANE_HALF_WIDTH = 0.525f;  // 1.05 m across
    static constexpr float GUTTER_CENTER_X = 0.65f;   // both gutters' centre lines at +-0.65
    static constexpr float GUTTER_OUTER_X = 0.775f;   // 0.25 m wide gutters
    static constexpr float GUTTER_DEPTH = 0.05f;
    static constexpr float PIN_DECK_START_Z = 15.0f;   // where the lane's surface is cut in two
    static constexpr float GUTTER_BALL_END_Z = 17.5f;  // a ball entering a gutter later has met the pins
    static constexpr float PIN_SPACING = 0.3048f;      // 12 in between neighbouring spots
    static constexpr float ROW_SPACING = 0.26397f;     // 12 in x cos 30 deg between rows
    static constexpr float DECK_END_Z = HEAD_PIN_Z + 3 * ROW_SPACING + 0.0762f;  // 3 in behind the back row
    static constexpr float PIT_LENGTH = 0.9f;
    static constexpr float PIT_END_Z = DECK_END_Z + PIT_LENGTH;
    static constexpr float PIT_FLOOR_Y = -0.25f;
    static constexpr float KICKBACK_X = 0.79f;  // centre of the side walls beside the deck
    static constexpr float KICKBACK_START_Z = 17.6f;
    static constexpr float SLOW_TRIGGER_Z = 17.4f;  // the ball is left to itself from here on
    static constexpr float PIN_HEIGHT = 0.381f;     // 15 in
    static constexpr float BALL_RADIUS = 0.109f;    // 8.6 in across

    /// The spot of pin `number` (1 head pin; 2, 3 behind it, 2 on the -x side; 7 far -x, 10 far +x),
    /// on the deck surface; numbers outside 1..10 give the head pin's spot.
    static engine::Vec3 pinSpot(int number) {
        static constexpr int COLUMN[10] = {0, -1, 1, -2, 0, 2, -3, -1, 1, 3};  // half spacings
        static constexpr int ROW[10] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
        const int i = number >= 1 && number <= 10 ? number - 1 : 0;
        return {COLUMN[i] * PIN_SPACING * 0.5f, 0.0f, HEAD_PIN_Z + ROW[i] * ROW_SPACING};
    }
};

}  // namespace Alleycraft
