#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

int RecordingMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    int id = m_next++;
    m_events.push_back({Event::Play, clip->name, volume, loop, id});
    m_playing.push_back({id, clip->name});
    return id;
}

void RecordingMixer::stop(int voice) {
    auto it = std::find_if(m_playing.begin(), m_playing.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == m_playing.end()) return;
    m_events.push_back({Event::Stop, it->clip, 0.0f, false, voice});
    m_playing.erase(it);
}

void RecordingMixer::setVolume(int voice, float volume) {
    auto it = std::find_if(m_playing.begin(), m_playing.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != m_playing.end()) m_events.push_back({Event::Volume, it->clip, volume, false, voice});
}

bool RecordingMixer::isPlaying(int voice) const {
    return std::any_of(m_playing.begin(), m_playing.end(), [voice](const Voice& v) { return v.id == voice; });
}

}  // namespace engine
