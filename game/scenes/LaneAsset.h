#pragma once
// The lane as physical objects in real dimensions (LaneDimensions): the approach, the lane and pin
// deck, two gutters tagged "Gutter" (up to the pins; beside the deck they go on untagged as
// "DeckGutterLeft" / "DeckGutterRight"), the kickbacks beside the deck, the pit with its trigger
// "bowlingPit", the trigger "ballSlow" before the pins, and the pin setter with its two animated
// parts ("Assembly" and "Sweeper"). No pins: racks come from the templates of PinAsset.

#include "game/rules/LaneCycle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

struct LaneAsset {
    /// Identifier of the trigger before the pins; contains "Slow".
    static constexpr const char* SLOW_TRIGGER_ID = "ballSlow";
    /// Seconds the setter's setting clip lasts (its timing is rules::SETTER_TIMING).
    static constexpr float CLIP_SECONDS = rules::SETTER_TIMING.setEnd;
    /// Seconds a sweep lasts, from the bar's drop to the table's rise after setting the pins down
    /// (inside the time either lane's cycle gives it before it changes the rack: rules::setterFits).
    static constexpr float SWEEP_SECONDS = rules::SETTER_TIMING.sweepEnd;
    /// The sweep: the table grips the standing pins' tops at this height and lifts them this much;
    /// the bar (this tall) drops to this height at SWEEP_FRONT_Z, in front of the head pin, and
    /// pushes to SWEEP_BACK_Z, past the deck's end over the pit. World units.
    static constexpr float SWEEP_GRIP_Y = 0.386f;
    static constexpr float SWEEP_LIFT = 0.3f;
    static constexpr float SWEEP_BAR_HEIGHT = 0.2f;
    static constexpr float SWEEP_BAR_Y = 0.008f;
    static constexpr float SWEEP_FRONT_Z = 17.79f;
    static constexpr float SWEEP_BACK_Z = 19.34f;

    /// Builds the lane's objects under a root named "Lane" and sets the lane's surface pairs in the
    /// physics. Returns the root.
    static engine::GameObject& build(engine::Engine& engine);
};

}  // namespace Alleycraft
