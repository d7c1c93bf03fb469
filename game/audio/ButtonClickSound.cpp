#include "game/audio/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

ButtonClickSound::ButtonClickSound() {
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&ButtonClickSound::onButtonPress);
}

void ButtonClickSound::onButtonPress(const std::string&) {
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

}  // namespace Alleycraft
