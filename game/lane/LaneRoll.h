#pragma once
// A ball on the lane's flat surface, integrated by the game rather than by the contact solver: the
// lane's friction acts at the contact point, against the contact's slip. A ball released with its
// axis turned slides (skid) while the oil lets it, turns as the friction bites on dry boards (hook)
// and rolls once the contact no longer slips. The friction passes through the contact point, so the
// ball's angular momentum about that point is kept, and how much the ball hooks is set by its
// speed, revs and axis; the oil only decides where.
//
// Axes as the lane's: x across, y up, z down the lane. The ball is a sphere of `radius` with the
// moment of inertia m k^2 about any axis (k: radius of gyration).

#include "engine/base/Math.h"

namespace Alleycraft {

struct LaneRoll {
    enum class Phase { Skid, Hook, Roll };

    /// Regulation balls: radius of gyration between 2.46 and 2.80 in; a low-RG core, as in most
    /// of today's reactive balls.
    static constexpr float GYRATION = 0.0635f;  // metres (2.50 in)
    static constexpr float GRAVITY = 9.81f;
    /// Slip below this counts as rolling (m/s).
    static constexpr float ROLLING_SLIP = 0.01f;

    engine::Vec3 position;  // centre, world
    engine::Vec3 velocity;  // m/s
    engine::Vec3 spin;      // rad/s, world axes
    float radius = 0.109f;
    float gyration = GYRATION;

    /// The contact point's speed over the lane (horizontal; zero when rolling).
    engine::Vec3 slip() const;
    /// One step of `dt` seconds on friction `mu`. Returns whether the contact slipped in it.
    bool step(float dt, float mu);
    /// Skid while slipping on oil, hook while slipping where the lane is closer to dry than to oiled,
    /// roll once the slip is gone.
    Phase phase(float mu) const;

    /// The release spin for a ball heading along `heading` (horizontal): `rpm` revolutions a minute
    /// about an axis turned from end over end (rolling straight) by `rotationDegrees` about the
    /// vertical towards the heading (positive hooks to -x), tilted `tiltDegrees` out of the lane's
    /// plane, to the side of the rotation. A negative rotation is the exact mirror image.
    static engine::Vec3 releaseSpin(engine::Vec3 heading, float rpm, float rotationDegrees, float tiltDegrees);
    static const char* phaseName(Phase p);
};

}  // namespace Alleycraft
