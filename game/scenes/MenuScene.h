#pragma once
// The menu scene "mainMenu" (build number 0): for now just what starts a match, the switched-off
// connection manager and the enabler that switches the first one on.

namespace engine {
class Engine;
}

namespace Alleycraft {

/// Builds the menu scene's objects into `engine`'s current scene.
void buildMainMenu(engine::Engine& engine);

}  // namespace Alleycraft
