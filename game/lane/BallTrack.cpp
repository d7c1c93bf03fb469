#include "game/lane/BallTrack.h"

#include <cmath>

#include "game/lane/OilPattern.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

using engine::Vec3;

namespace {

TrackMark markOf(const BallTrackPoint& p) {
    TrackMark m;
    m.found = true;
    m.board = OilPattern::boardOf(p.position.x);
    m.feet = p.position.z / OilPattern::FOOT;
    m.height = p.position.y - LaneDimensions::BALL_RADIUS;
    const Vec3 v = p.velocity;
    m.speed = v.length();
    m.heading = std::atan2(-v.x, v.z) * engine::RAD2DEG;
    m.phase = p.phase;
    m.x = p.position.x;
    return m;
}

}  // namespace

TrackMark BallTrack::crossing(const std::vector<BallTrackPoint>& track, float z) {
    for (size_t i = 0; i < track.size(); ++i) {
        if (track[i].position.z < z) continue;
        if (i == 0) return markOf(track[0]);
        const BallTrackPoint& a = track[i - 1];
        const BallTrackPoint& b = track[i];
        const float f = (z - a.position.z) / (b.position.z - a.position.z);
        BallTrackPoint p = f < 0.5f ? a : b;
        p.position = a.position + (b.position - a.position) * f;
        p.velocity = a.velocity + (b.velocity - a.velocity) * f;
        return markOf(p);
    }
    return {};
}

TrackMark BallTrack::arrival(const std::vector<BallTrackPoint>& track, float z) {
    size_t n = 0;
    while (n < track.size() && !track[n].pinsMet) ++n;
    const std::vector<BallTrackPoint> before(track.begin(), track.begin() + static_cast<std::ptrdiff_t>(n));
    if (before.empty()) return {};
    if (before.back().position.z >= z) return crossing(before, z);
    BallTrackPoint p = before.back();
    if (p.velocity.z <= 0.0f) return {};
    p.position = p.position + p.velocity * ((z - p.position.z) / p.velocity.z);
    return markOf(p);
}

TrackMark BallTrack::breakpoint(const std::vector<BallTrackPoint>& track, float rotation) {
    // A ball hooking to -x (higher boards) turns back where it is furthest to +x, and the mirror.
    const float side = rotation < 0.0f ? -1.0f : 1.0f;
    size_t best = 0, last = 0;
    for (size_t i = 0; i < track.size() && track[i].position.z < LaneDimensions::HEAD_PIN_Z; ++i) {
        if (side * track[i].position.x > side * track[best].position.x) best = i;
        last = i;
    }
    if (track.empty() || best == 0 || best == last) return {};
    return markOf(track[best]);
}

}  // namespace Alleycraft
