#pragma once
// The pin-setting machine: a player of two animations. Setting pins (up or down) plays the
// assembly's clip; sweeping plays the sweeper's.

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

namespace Alleycraft {

class PinSetter : public engine::Component {
public:
    /// Plays the setting motion (its default clip); on its own object; may be null.
    engine::Animation* assembly = nullptr;
    /// Plays the sweeping motion (its default clip); on its own object; may be null.
    engine::Animation* sweeper = nullptr;

    void onEnable() override;
    void onDisable() override;

    /// Hub (setPins): shows the assembly and plays its clip, whatever `pinsUp`.
    void onSetPins(bool pinsUp);
    /// Hub (sweepPins): shows the sweeper and plays its clip.
    void onSweepPins();
};

}  // namespace Alleycraft
