#include "game/scenes/GameContent.h"

#include "engine/core/Engine.h"

namespace Alleycraft {

void registerGameContent(engine::Engine& engine) {
    // The menu scene: build number 0, loaded by name.
    engine.addScene("mainMenu", [](engine::Engine& e) { e.createObject("MainMenu"); });
}

}  // namespace Alleycraft
