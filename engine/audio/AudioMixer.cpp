#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, int rate, std::vector<float> samples)
    : name(std::move(clipName)), sampleRate(rate), m_samples(std::move(samples)), m_frames(m_samples.size()) {}

AudioClip::AudioClip(std::string clipName, int rate, std::size_t frames, Maker make)
    : name(std::move(clipName)), sampleRate(rate), m_frames(frames), m_make(std::move(make)), m_made(!m_make) {}

const std::vector<float>& AudioClip::samples() const {
    if (m_made.load(std::memory_order_acquire)) return m_samples;
    const std::lock_guard<std::mutex> lock(m_making);
    if (!m_made.load(std::memory_order_relaxed)) {
        m_samples = m_make();
        m_make = nullptr;
        if (m_samples.size() != m_frames) {
            Log::warning("AUDIO: clip '" + name + "' was made with " + std::to_string(m_samples.size()) +
                         " samples, not the " + std::to_string(m_frames) + " it was to have; fitted");
            m_samples.resize(m_frames, 0.0f);
        }
        m_made.store(true, std::memory_order_release);
    }
    return m_samples;
}

std::vector<RecordingMixer::Voice>::iterator RecordingMixer::find(int voice) {
    return std::find_if(m_playing.begin(), m_playing.end(), [voice](const Voice& v) { return v.id == voice; });
}

int RecordingMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch, float pan) {
    if (!clip) return 0;
    int id = m_next++;
    record({Event::Play, clip->name, volume, loop, id, pitch, pan});
    m_playing.push_back({id, clip->name, loop, clip->length() / std::max(pitch, 0.01f)});
    return id;
}

void RecordingMixer::stop(int voice) {
    auto it = find(voice);
    if (it == m_playing.end()) return;
    record({Event::Stop, it->clip, 0.0f, false, voice});
    m_playing.erase(it);
}

void RecordingMixer::record(Event e) {
    // A long headless run (a soak, a series of matches) would otherwise keep every volume change of
    // every rolling ball: the oldest half goes once the log is full.
    if (m_events.size() >= MAX_EVENTS) m_events.erase(m_events.begin(), m_events.begin() + MAX_EVENTS / 2);
    m_events.push_back(std::move(e));
}

void RecordingMixer::setVolume(int voice, float volume) {
    auto it = find(voice);
    if (it != m_playing.end()) record({Event::Volume, it->clip, volume, false, voice});
}

void RecordingMixer::setPitch(int voice, float pitch) {
    auto it = find(voice);
    if (it != m_playing.end() && it->loop) record({Event::Pitch, it->clip, 0.0f, true, voice, pitch});
}

void RecordingMixer::setPan(int voice, float pan) {
    auto it = find(voice);
    if (it != m_playing.end()) record({Event::Pan, it->clip, 0.0f, it->loop, voice, 1.0f, pan});
}

bool RecordingMixer::isPlaying(int voice) const {
    return std::any_of(m_playing.begin(), m_playing.end(), [voice](const Voice& v) { return v.id == voice; });
}

void RecordingMixer::advance(double seconds) {
    for (Voice& v : m_playing) v.remaining -= seconds;
    std::erase_if(m_playing, [](const Voice& v) { return !v.loop && v.remaining <= 0.0; });
}

}  // namespace engine
