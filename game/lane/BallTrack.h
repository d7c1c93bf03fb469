#pragma once
// Reading a throw's track (Ball::track): where the ball crossed a line across the lane, where it
// arrived at the pins, where it turned back. Boards as the oil's (OilPattern: 1..39 from the +x
// gutter), headings in degrees, positive towards the higher boards.

#include <vector>

#include "game/lane/Ball.h"

namespace Alleycraft {

struct TrackMark {
    bool found = false;
    float board = 0.0f, feet = 0.0f, height = 0.0f;  // height: of the centre above rest, metres
    float speed = 0.0f, heading = 0.0f;              // m/s; degrees
    float x = 0.0f;                                  // world
    LaneRoll::Phase phase = LaneRoll::Phase::Roll;
};

struct BallTrack {
    /// The track where the ball's centre first crosses `z` (interpolated between steps).
    static TrackMark crossing(const std::vector<BallTrackPoint>& track, float z);
    /// Where the ball's line before it met a pin crosses `z` (carried on straight from the last step
    /// before the first pin when the pins came first).
    static TrackMark arrival(const std::vector<BallTrackPoint>& track, float z);
    /// Where the ball runs furthest from the side its rotation hooks to, before the head pin's row;
    /// not found for a ball that never turns back.
    static TrackMark breakpoint(const std::vector<BallTrackPoint>& track, float rotation);
};

}  // namespace Alleycraft
