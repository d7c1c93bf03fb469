#pragma once
// The lane as physical objects in real dimensions (LaneDimensions): the approach, the lane and pin
// deck, two gutters tagged "Gutter" (up to the pins; beside the deck they go on untagged as
// "DeckGutterLeft" / "DeckGutterRight"), the kickbacks beside the deck, the pit with its trigger
// "bowlingPit", the trigger "ballSlow" before the pins, and the pin setter with its two animated
// parts ("Assembly" and "Sweeper"), and "PinBin", a floor far down the lane where cleared pins come
// to rest. No pins: racks come from the templates of PinAsset.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

struct LaneAsset {
    /// Identifier of the trigger before the pins; contains "Slow".
    static constexpr const char* SLOW_TRIGGER_ID = "ballSlow";
    /// Seconds each of the setter's and the sweeper's clips lasts.
    static constexpr float CLIP_SECONDS = 2.0f;

    /// Builds the lane's objects under a root named "Lane" and sets the lane's surface pairs in the
    /// physics. Returns the root.
    static engine::GameObject& build(engine::Engine& engine);
};

}  // namespace Alleycraft
