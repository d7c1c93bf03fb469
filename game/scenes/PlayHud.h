#pragma once
// The lane's play overlay, laid out at 1920 x 1080 canvas units: whose turn it is with every
// player's running total (top left), the hint after a flick that did not throw (above the ball),
// and the veil that darkens the lane view while the rack is changed. It also gives the score sheet's
// title banner its celebration of strikes and spares.

namespace engine {
class Engine;
}

namespace engine {
class GameObject;
}

namespace Alleycraft {

class BannerStyle;
class LaneFade;
class PassCard;
class StorageNotice;
class TitleCard;
class ThrowHint;
class ThrowReadout;
class TurnIndicator;

struct PlayHud {
    TurnIndicator* turn = nullptr;
    ThrowHint* hint = nullptr;
    LaneFade* fade = nullptr;
    BannerStyle* banner = nullptr;  // null when the scene has no title banner
};

/// Builds the canvas "PlayCanvas" (under the score sheet, over the lane) in `engine`'s current scene,
/// and dresses `banner` (the score sheet's title card; may be null) for celebrations.
PlayHud buildPlayHud(engine::Engine& engine, TitleCard* banner);
/// Builds the canvas "HintCanvas" with the refused-flick hint (ThrowHint) and how to bowl until the
/// first throw (FirstThrowTip), for a lane without the match's screens (the practice lane).
ThrowHint& buildPracticeHint(engine::Engine& engine);
/// Builds the canvas "PassCanvas" with the hand-over card of a two-human match (the button
/// "PassReady", hidden until the turn passes between two humans).
PassCard& buildPassCard(engine::Engine& engine);
/// The notice that the game's files could not be stored (StorageNotice), on the canvas "NoticeCanvas"
/// over every screen; built once, and kept across scene loads.
StorageNotice& addStorageNotice(engine::Engine& engine);
/// Adds the after-the-ball readout (ThrowReadout) to the canvas `canvasRoot`: at the right, halfway up.
ThrowReadout& addThrowReadout(engine::GameObject& canvasRoot);

}  // namespace Alleycraft
