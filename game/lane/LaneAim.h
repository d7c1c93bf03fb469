#pragma once
// Where a release arrives, by the same lane model the ball rolls by (LaneRoll on the oil's friction,
// the dry deck included), and the release angle that brings a ball to a chosen board at the pins:
// how the computer plans its throws and the benches find the lines to the pocket.

#include <optional>

#include "game/lane/Ball.h"
#include "game/lane/OilPattern.h"

namespace Alleycraft {

struct LaneAim {
    struct Arrival {
        float board = 0.0f;            // at the head pin's row
        float angle = 0.0f;            // heading, degrees, positive towards higher boards
        float speed = 0.0f;            // m/s
        bool onLane = true;            // stayed between the gutters all the way
        float widest = 0.0f;           // furthest its centre ran from the lane's middle, metres
        float breakpointFeet = -1.0f;  // where it ran furthest from its hook side (-1: never turned back)
    };
    static constexpr float MAX_ANGLE = 10.0f;  // degrees either way

    /// A ball released at `board` heading `angle` degrees at `speed` m/s with `spin`.
    static Arrival predict(const OilPattern& oil, float board, float angle, float speed, const BallSpin& spin);
    /// The release angle from `board` that arrives at `target` (within a twentieth of a board), or
    /// nothing when no angle within MAX_ANGLE does.
    static std::optional<float> angleFor(const OilPattern& oil, float board, float target, float speed,
                                         const BallSpin& spin);
    /// A hook line from `board` to `target` whose ball stays clear of the gutters (its centre at least
    /// EDGE_CLEARANCE inside the lane's edge): `spin` as it is when its own line fits, else with the
    /// axis turned less, as far as still fits (a bowler easing the hand on a line with no room). The
    /// release angle, and `spin.rotation` set to the rotation it is for; nothing when not even a
    /// straight ball gets there.
    static constexpr float EDGE_CLEARANCE = 0.03f;  // metres
    static std::optional<float> hookLine(const OilPattern& oil, float board, float target, float speed, BallSpin& spin);
};

}  // namespace Alleycraft
