#pragma once
// The match's pause controls as a scene asset: the pause button under the score sheet's right end,
// the pause panel (Resume, the sound toggle showing its state, How to bowl, Restart, Main Menu) over
// a dimmed screen, the "how to bowl" tip that slides in from below, and on desktops a small panel of
// keys that the space key slides away. Laid out at 1920 x 1080 canvas units, clear of the banner band
// at the top.
//
// Button names (for input scripts): "Startpause" (the pause button), "closepause" (Resume),
// "AudioToggle", "PauseHelp", "PauseRestart", "PauseMainMenu".

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

class PausePanel;
class TestGUI;

struct PauseControls {
    PausePanel* controller = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* panel = nullptr;
    TestGUI* keysPanel = nullptr;  // desktops only
};

/// Builds the canvas "PauseCanvas" with the controls above in `engine`'s current scene.
PauseControls buildPauseControls(engine::Engine& engine);

}  // namespace Alleycraft
