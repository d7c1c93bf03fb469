#include "game/lane/LaneAim.h"

#include <cmath>

#include "game/lane/LaneRoll.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

using engine::Vec3;

LaneAim::Arrival LaneAim::predict(const OilPattern& oil, float board, float angle, float speed, const BallSpin& spin) {
    constexpr float DT = 1.0f / 240.0f;  // the physics' step
    LaneRoll b;
    b.radius = LaneDimensions::BALL_RADIUS;
    const float a = angle * engine::DEG2RAD;
    const Vec3 heading{-std::sin(a), 0.0f, std::cos(a)};
    b.position = {OilPattern::xOfBoard(board), b.radius, 0.0f};
    b.velocity = heading * speed;
    b.spin = LaneRoll::releaseSpin(heading, spin.rpm, spin.rotation, spin.tilt);
    Arrival out;
    const float side = spin.rotation < 0.0f ? -1.0f : 1.0f;
    float furthest = side * b.position.x, furthestZ = 0.0f;
    bool turned = false;
    // Off the lane the ball is carried on as if the lane went on, so that the arrival board moves
    // steadily with the angle (the caller sees onLane).
    for (int i = 0; i < 20 * 240 && b.position.z < LaneDimensions::HEAD_PIN_Z && b.velocity.z > 0.0f; ++i) {
        b.step(DT, oil.friction(b.position.x, b.position.z));
        if (std::fabs(b.position.x) > LaneDimensions::LANE_HALF_WIDTH) out.onLane = false;
        out.widest = std::fmax(out.widest, std::fabs(b.position.x));
        if (side * b.position.x > furthest) {
            furthest = side * b.position.x;
            furthestZ = b.position.z;
        } else if (furthestZ > 0.0f) {
            turned = true;
        }
    }
    out.board = OilPattern::boardOf(b.position.x);
    out.angle = std::atan2(-b.velocity.x, b.velocity.z) * engine::RAD2DEG;
    out.speed = b.velocity.length();
    out.onLane = out.onLane && b.position.z >= LaneDimensions::HEAD_PIN_Z;
    if (turned) out.breakpointFeet = furthestZ / OilPattern::FOOT;
    return out;
}

std::optional<float> LaneAim::angleFor(const OilPattern& oil, float board, float target, float speed,
                                       const BallSpin& spin) {
    // The arrival board rises with the angle: halve the bracket.
    float lo = -MAX_ANGLE, hi = MAX_ANGLE;
    const float atLo = predict(oil, board, lo, speed, spin).board, atHi = predict(oil, board, hi, speed, spin).board;
    if (target < atLo || target > atHi) return std::nullopt;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        const float at = predict(oil, board, mid, speed, spin).board;
        if (std::fabs(at - target) < 0.05f) return mid;
        (at < target ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

std::optional<float> LaneAim::hookLine(const OilPattern& oil, float board, float target, float speed, BallSpin& spin) {
    const float edge = LaneDimensions::LANE_HALF_WIDTH - EDGE_CLEARANCE;
    const auto fits = [&](const BallSpin& s) -> std::optional<float> {
        const auto a = angleFor(oil, board, target, speed, s);
        if (a && predict(oil, board, *a, speed, s).widest <= edge) return a;
        return std::nullopt;
    };
    if (const auto a = fits(spin)) return a;
    // Less rotation, a narrower line: halve the bracket between a rotation that fits and one that
    // does not, to a degree.
    BallSpin s = spin;
    s.rotation = 0.0f;
    auto best = fits(s);
    if (!best) return std::nullopt;
    float lo = 0.0f, hi = std::fabs(spin.rotation);
    while (hi - lo > 1.0f) {
        s.rotation = std::copysign(0.5f * (lo + hi), spin.rotation);
        if (const auto a = fits(s)) {
            lo = std::fabs(s.rotation);
            best = a;
        } else {
            hi = std::fabs(s.rotation);
        }
    }
    spin.rotation = std::copysign(lo, spin.rotation);
    return best;
}

}  // namespace Alleycraft
