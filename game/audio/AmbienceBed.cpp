#include "game/audio/AmbienceBed.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioVolume.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

AmbienceBed::AmbienceBed() {
    subscribeWhileEnabled<BaseGameManager::OnStrikeUI>(&AmbienceBed::onStrike);
    subscribeWhileEnabled<BaseGameManager::OnSpareUI>(&AmbienceBed::onSpare);
}

void AmbienceBed::onStart() {
    if (left) left->setPan(-spread);
    if (right) right->setPan(spread);
    apply();
    for (engine::AudioSource* s : {left, right})
        if (s) s->play();
}

void AmbienceBed::onStrike() { duckFor(strikeSeconds); }
void AmbienceBed::onSpare() { duckFor(spareSeconds); }

void AmbienceBed::duckFor(float seconds) { m_duckedUntil = std::max(m_duckedUntil, time().time() + seconds); }

bool AmbienceBed::ducked() const { return time().time() < m_duckedUntil; }

void AmbienceBed::update() {
    const float target = ducked() ? duckedShare : 1.0f;
    const float span = target < m_share ? duckAttack : duckRelease;
    const float step = span > 0.0f ? time().frameDeltaTime() / span * (1.0f - duckedShare) : 1.0f;
    m_share = target < m_share ? std::max(target, m_share - step) : std::min(target, m_share + step);
    apply();
}

void AmbienceBed::apply() {
    // Read every frame, so the pause panel's sound toggle silences the bed at once.
    m_volume = std::clamp(level * m_share * AudioVolume::storedVolume(engine()), 0.0f, 1.0f);
    for (engine::AudioSource* s : {left, right})
        if (s && s->volume() != m_volume) s->setVolume(m_volume);
}

}  // namespace Alleycraft
