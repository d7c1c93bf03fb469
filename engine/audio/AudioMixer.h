#pragma once
// The seam where sound plugs in: clips of PCM samples played on voices. The SDL backend mixes them on
// the sound device; the headless backend records what was played, for tests.

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Mono PCM clip, samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Length in seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    /// Starts `clip` at `volume` (0..1); returns a voice id (> 0), or 0 when it cannot play.
    virtual int play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    /// Stops a voice; unknown ids are ignored.
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

/// A mixer without a device: it keeps a log of every play and stop (voices end after their length is
/// not tracked: a non-looping voice counts as playing until stopped or until `finishAll`).
class RecordingMixer : public AudioMixer {
public:
    struct Event {
        enum Kind { Play, Stop, Volume } kind;
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        int voice = 0;
    };
    int play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    /// Every event so far, in order.
    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    void finishAll() { m_playing.clear(); }

private:
    struct Voice {
        int id;
        std::string clip;
    };
    std::vector<Event> m_events;
    std::vector<Voice> m_playing;
    int m_next = 1;
};

}  // namespace engine
