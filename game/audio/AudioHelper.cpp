#include "game/audio/AudioHelper.h"

#include "engine/audio/AudioSource.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

AudioHelper::AudioHelper() {
    subscribeWhileEnabled<BaseGameManager::OnPinKnockDown>(&AudioHelper::onPinKnockDown);
    subscribeWhileEnabled<BaseGameManager::OnGutterUI>(&AudioHelper::onGutter);
    subscribeWhileEnabled<BaseGameManager::OnStrikeUI>(&AudioHelper::onStrike);
    subscribeWhileEnabled<BaseGameManager::OnSpareUI>(&AudioHelper::onSpare);
    subscribeWhileEnabled<BaseGameManager::OnPinDown>(&AudioHelper::onPinDown);
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&AudioHelper::onFireBall);
}

void AudioHelper::playOneShot(const Clip& clip, float volumeScale, float pitch) {
    auto* source = getComponent<engine::AudioSource>();
    if (!source) return;
    source->playOneShot(clip, volumeScale, pitch);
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
    playOneShot(onKnockDownAC, volume, pitch);
}

}  // namespace Alleycraft
