#include "game/audio/AudioVolume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

float AudioVolume::storedVolume(engine::Engine& engine) { return engine.settings().getFloat("AudioVolume", 1.0f); }

void AudioVolume::toggle(engine::Engine& engine) {
    // Read as the appliers read it: on a fresh install the sound is on, so the first toggle mutes.
    engine.settings().setFloat("AudioVolume", storedVolume(engine) == 0.0f ? 1.0f : 0.0f);
    BaseGameManager::toggleAudio();
}

void AudioVolume::onCreate() {
    if (auto* source = getComponent<engine::AudioSource>()) m_initalVol = source->volume();
    onSetAudioVolume();
}

AudioVolume::AudioVolume() { subscribeWhileEnabled<BaseGameManager::OnToggleAudio>(&AudioVolume::onSetAudioVolume); }

void AudioVolume::onSetAudioVolume() {
    if (auto* source = getComponent<engine::AudioSource>()) source->setVolume(storedVolume(engine()) * m_initalVol);
}

}  // namespace Alleycraft
