#include "game/scenes/GameContent.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "game/scenes/AlleyScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PinAsset.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/scenes/SoundAssets.h"

namespace Alleycraft {

void registerGameContent(engine::Engine& engine) {
    engine.addScene("mainMenu", [](engine::Engine& e) { buildMainMenu(e, ALLEY_COUNT, PRACTICE_SCENE); });
    for (int alley = 1; alley <= ALLEY_COUNT; ++alley)
        engine.addScene("alley" + std::to_string(alley), [alley](engine::Engine& e) { AlleyScene::build(e, alley); });
    // The practice lane wears the first alley's look.
    engine.addScene(PRACTICE_SCENE, [](engine::Engine& e) { AlleyScene::buildPractice(e, 1); });

    PlayerTemplates::registerTemplates(engine);
    PinAsset::registerTemplates(engine);
    // Where the sounds are heard or recorded they are made now, at start-up, rather than in the middle
    // of the first scene load; a run whose mixer only logs what plays never makes them.
    if (engine::Audio::of(engine).mixer().readsSamples()) SoundAssets::prepare();
}

}  // namespace Alleycraft
