#pragma once
// The menu scene "mainMenu" (build number 0), laid out for a landscape phone and read at arm's length:
// the loading canvas of a cold start (a progress bar while the first match's shaders, meshes,
// textures and font atlas are readied, then "Enter"), and the menu content with its panels:
//
//   main panel   "Play" (opponents, then Play), "SinglePlayer" (quick game), "AlleySelect",
//                "Options", "Practice", "Multiplayer"; a line with every stored choice
//   PlayOption   "Player2Toggle" with the opponent indicators, "PlayStart", "PlayBack"
//   options      "AIToggle" with the difficulty indicators, "GraphicsToggle" with the quality level,
//                "StyleToggle" with the bowling style, "OptionsBack"
//   alley choice one entry per alley with a small picture of its look, the chosen one framed;
//                "AlleyToggle", "AlleyBack"
//   configPanel  the choices and "StartGame" (at once), "ConfigBack"
//   lobby        "LobbyBack"
//   loading      "Enter" once everything is ready
//
// Buttons are touch buttons named by these identifiers; their places are fractions of the screen.

#include <functional>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

/// Builds the menu scene's objects into `engine`'s current scene. `alleys` is the number of alley
/// scenes (build numbers 1 .. alleys); `practiceScene` the name of the practice lane's scene.
void buildMainMenu(engine::Engine& engine, int alleys, const char* practiceScene);

/// The practice lane's overlay: its title and a "Main Menu" button back to the menu (which then
/// skips the loading canvas).
void buildPracticeOverlay(engine::Engine& engine);

}  // namespace Alleycraft
