#pragma once
// The pin-setting machine: a player of two animations. Setting pins (up or down) plays the
// assembly's clip; sweeping plays the sweeper's.
//
// A sweep can also take the standing pins out of the way, as a real machine does: when the assembly
// has a clip named "sweep" and gripHeight is set, that clip plays with the sweep, and the pins held
// still on the deck rise and fall with the assembly while it is above gripHeight (they are back on
// their own poses when it ends). The sweeper itself, given a kinematic body, pushes the fallen pins
// off the deck.
//
// The machine keeps no time of its own: when it moves is the lane cycle's (game/rules/LaneCycle.h),
// and its clips' keyframe times are rules::SETTER_TIMING there (the lane's clips: LaneAsset).

#include <vector>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace engine {
class Animation;
}

namespace Alleycraft {

class Pin;

class PinSetter : public HubComponent {
public:
    PinSetter();

    /// Plays the setting motion (its default clip); on its own object; may be null.
    engine::Animation* assembly = nullptr;
    /// Plays the sweeping motion (its default clip); on its own object; may be null.
    engine::Animation* sweeper = nullptr;
    /// The assembly's height (its local y) at which it holds the standing pins' tops during a
    /// sweep, world units; 0 or less: the standing pins stay where they are.
    float gripHeight = 0.0f;
    /// Name of the assembly's clip that lifts the standing pins while the sweeper works.
    static constexpr const char* SWEEP_CLIP = "sweep";

    void onDisable() override;
    /// Carries the held pins with the assembly while a sweep lifts them.
    void lateUpdate() override;

    /// Plays both motions `speed` times as fast from now on, also the one under way (the lane's pace).
    void setMotionSpeed(float speed);
    /// Hub (setPins): shows the assembly and plays its clip, whatever `pinsUp`.
    void onSetPins(bool pinsUp);
    /// Hub (sweepPins): shows the sweeper and plays its clip; lifts the held pins (see above).
    void onSweepPins();

    /// Pins the running sweep is carrying.
    int liftedPins() const { return static_cast<int>(m_lifted.size()); }

private:
    struct Lifted {
        Pin* pin;
        engine::Vec3 rest;  // world position where it was held
    };
    void carry(float lift);
    std::vector<Lifted> m_lifted;
};

}  // namespace Alleycraft
