#pragma once
// The seam where sound plugs in: clips of PCM samples played on voices. The SDL backend mixes them on
// the sound device; the headless backend records what was played, for tests.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where a voice sits between the speakers: -1 left only, 0 both at full, +1 right only (a balance:
/// the far side fades out, the near side keeps its level). Gains {left, right}.
inline void panGains(float pan, float& left, float& right) {
    const float p = pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan;
    left = p > 0.0f ? 1.0f - p : 1.0f;
    right = p < 0.0f ? 1.0f + p : 1.0f;
}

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
    /// Starts `clip` at `volume` (0..1), `pitch` (playback rate: 1 as recorded, 2 an octave up) and
    /// `pan` (see panGains); returns a voice id (> 0), or 0 when it cannot play. Voices never cut each
    /// other off.
    virtual int play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch = 1.0f,
                     float pan = 0.0f) = 0;
    /// Stops a voice; unknown ids are ignored.
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// Changes the pitch of a looping voice; a one-shot keeps the pitch it started with.
    virtual void setPitch(int voice, float pitch) = 0;
    /// Moves a voice between the speakers (see panGains); unknown ids are ignored.
    virtual void setPan(int voice, float pan) = 0;
    virtual bool isPlaying(int voice) const = 0;
    /// Mixers without a sound device of their own end their one-shots on game time: `seconds` more
    /// of it have passed.
    virtual void advance(double seconds) { (void)seconds; }
};

/// A mixer without a device: it keeps a log of every play, stop and change, and ends a one-shot once
/// its length (at its pitch) has passed on the time given to `advance`.
class RecordingMixer : public AudioMixer {
public:
    struct Event {
        enum Kind { Play, Stop, Volume, Pitch, Pan } kind;
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        int voice = 0;
        float pitch = 1.0f;
        float pan = 0.0f;
    };
    int play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch = 1.0f,
             float pan = 0.0f) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    void setPan(int voice, float pan) override;
    bool isPlaying(int voice) const override;
    void advance(double seconds) override;
    /// The log keeps at most this many events; when full, the older half is dropped.
    static constexpr std::size_t MAX_EVENTS = 1 << 16;
    /// Every event so far (at most the last MAX_EVENTS), in order.
    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    void finishAll() { m_playing.clear(); }

private:
    struct Voice {
        int id;
        std::string clip;
        bool loop;
        double remaining;  // seconds of a one-shot still to play
    };
    std::vector<Voice>::iterator find(int voice);
    void record(Event e);
    std::vector<Event> m_events;
    std::vector<Voice> m_playing;
    int m_next = 1;
};

}  // namespace engine
