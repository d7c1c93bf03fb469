#pragma once
// The seam where sound plugs in: clips of PCM samples played on voices. The SDL backend mixes them on
// the sound device; the headless backend records what was played, for tests.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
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

/// Mono PCM clip, samples in -1..1: given whole, or made by a function the first time they are read.
/// A clip made by code then costs nothing in a run whose mixer never reads samples (one that only
/// keeps a log of what plays); its length is known either way.
class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    std::string name;
    int sampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, int rate, std::vector<float> samples);
    /// `frames` samples, made by `make` on the first read (once, from whichever thread reads first).
    /// Made samples of another count are cut or padded with silence to `frames` (and logged): the
    /// length a mixer went by holds.
    AudioClip(std::string clipName, int rate, std::size_t frames, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The samples, made now if they are still to be made.
    const std::vector<float>& samples() const;
    /// Whether the samples exist yet (given, or made by a read).
    bool made() const { return m_made.load(std::memory_order_acquire); }
    std::size_t frames() const { return m_frames; }
    /// Length in seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(m_frames) / sampleRate : 0.0f; }

private:
    mutable std::vector<float> m_samples;
    std::size_t m_frames = 0;
    mutable Maker m_make;
    mutable std::mutex m_making;
    mutable std::atomic<bool> m_made{true};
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
    /// Whether the mixer reads the samples of what it plays (a sound device, a recording); one that
    /// does not never makes a clip's samples.
    virtual bool readsSamples() const { return true; }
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
    bool readsSamples() const override { return false; }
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
