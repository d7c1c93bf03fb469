#pragma once
// Everything the game puts into an engine: the scene build list (0 "mainMenu", then the alleys) and
// the object templates loaded by name.

namespace engine {
class Engine;
}

namespace Alleycraft {

/// Registers the game's scenes and templates with `engine` (call once, before the first load).
void registerGameContent(engine::Engine& engine);

}  // namespace Alleycraft
