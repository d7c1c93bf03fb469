#include "game/audio/AudioVolume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

float AudioVolume::storedVolume(engine::Engine& engine) { return engine.settings().getFloat("AudioVolume", 1.0f); }

void AudioVolume::onCreate() {
    if (auto* source = getComponent<engine::AudioSource>()) m_initalVol = source->volume();
    onSetAudioVolume();
}

AudioVolume::AudioVolume() { subscribeWhileEnabled<BaseGameManager::OnToggleAudio>(&AudioVolume::onSetAudioVolume); }

void AudioVolume::onSetAudioVolume() {
    if (auto* source = getComponent<engine::AudioSource>()) source->setVolume(storedVolume(engine()) * m_initalVol);
}

}  // namespace Alleycraft
