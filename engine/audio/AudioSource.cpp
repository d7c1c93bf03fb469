#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

AudioMixer& AudioSource::mixer() const { return Audio::of(engine()).mixer(); }

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (!isActiveAndEnabled()) return;
    AudioMixer& m = mixer();
    if (m_voice) m.setVolume(m_voice, m_volume);
    for (const OneShot& s : m_oneShots) m.setVolume(s.voice, std::min(m_volume * s.scale, 1.0f));
}

void AudioSource::setPitch(float pitch) {
    m_pitch = std::max(pitch, 0.01f);
    if (m_voice && isActiveAndEnabled()) mixer().setPitch(m_voice, m_pitch);
}

void AudioSource::setPan(float pan) {
    m_pan = std::clamp(pan, -1.0f, 1.0f);
    if (m_voice && isActiveAndEnabled()) mixer().setPan(m_voice, m_pan);
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioMixer& m = mixer();
    if (m_voice) m.stop(m_voice);
    m_voice = m.play(clip, m_volume, loop, m_pitch, m_pan);
}

void AudioSource::stop() {
    if (!m_voice) return;
    mixer().stop(m_voice);
    m_voice = 0;
}

bool AudioSource::isPlaying() const { return m_voice && isActiveAndEnabled() && mixer().isPlaying(m_voice); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale, float pitch, float pan) {
    if (!oneShot || !isActiveAndEnabled()) return;
    forgetFinished();
    const float scale = std::max(volumeScale, 0.0f);
    const int voice = mixer().play(std::move(oneShot), std::min(m_volume * scale, 1.0f), false, m_pitch * pitch,
                                   std::clamp(pan, -1.0f, 1.0f));
    if (voice) m_oneShots.push_back({voice, scale});
}

int AudioSource::oneShotsPlaying() const {
    if (!isActiveAndEnabled()) return 0;
    const AudioMixer& m = mixer();
    return static_cast<int>(
        std::count_if(m_oneShots.begin(), m_oneShots.end(), [&m](const OneShot& s) { return m.isPlaying(s.voice); }));
}

void AudioSource::forgetFinished() {
    const AudioMixer& m = mixer();
    std::erase_if(m_oneShots, [&m](const OneShot& s) { return !m.isPlaying(s.voice); });
}

void AudioSource::onDisable() {
    if (!m_voice && m_oneShots.empty()) return;
    AudioMixer& m = mixer();
    stop();
    for (const OneShot& s : m_oneShots) m.stop(s.voice);
    m_oneShots.clear();
}

}  // namespace engine
