#include "game/audio/AudioHelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/ScreenPan.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"

namespace Alleycraft {

AudioHelper::AudioHelper() {
    subscribeWhileEnabled<BaseGameManager::OnPinKnockDown>(&AudioHelper::onPinKnockDown);
    subscribeWhileEnabled<BaseGameManager::OnGutterUI>(&AudioHelper::onGutter);
    subscribeWhileEnabled<BaseGameManager::OnStrikeUI>(&AudioHelper::onStrike);
    subscribeWhileEnabled<BaseGameManager::OnSpareUI>(&AudioHelper::onSpare);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&AudioHelper::onPinDown);
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&AudioHelper::onFireBall);
}

void AudioHelper::playOneShot(const Clip& clip, float volumeScale, float pitch, float pan) {
    auto* source = getComponent<engine::AudioSource>();
    if (!source) return;
    source->playOneShot(clip, volumeScale, pitch, pan);
}

float AudioHelper::fallenPinPan() {
    // The pin that has just reported itself is the one down and not yet heard; a pin standing again
    // (a new rack) may fall again.
    const Pin* fallen = nullptr;
    for (const Pin* pin : engine().findObjectsOfType<Pin>()) {
        if (!pin->isDown()) {
            m_fallen.erase(pin);
        } else if (!fallen && !m_fallen.count(pin)) {
            fallen = pin;
        }
    }
    if (!fallen) return 0.0f;
    m_fallen.insert(fallen);
    return screenPan(engine(), fallen->transform().position());
}

void AudioHelper::onPinKnockDown(int onScore) {
    if (onScore < 0 || onScore >= static_cast<int>(onPinKnockDownAC.size())) return;
    playOneShot(onPinKnockDownAC[static_cast<size_t>(onScore)]);
}

void AudioHelper::onGutter() { playOneShot(onGutterAC); }
void AudioHelper::onStrike() { playOneShot(onStrikeAC); }
void AudioHelper::onSpare() { playOneShot(onSpareAC); }
void AudioHelper::onFireBall() { playOneShot(onFireBallAC); }

void AudioHelper::onPinDown() {
    const float pitch = 1.0f + m_spread.uniformFloat(-knockDownPitchSpread, knockDownPitchSpread);
    const float volume = 1.0f - m_spread.uniformFloat(0.0f, knockDownVolumeSpread);
    playOneShot(onKnockDownAC, volume, pitch, fallenPinPan());
}

}  // namespace Alleycraft
