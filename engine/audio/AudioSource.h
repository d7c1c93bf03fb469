#pragma once
// A component that plays sound on the engine's mixer: its own clip (play, stop, optionally looped)
// and any number of one-shots that overlap freely and never interrupt the clip or each other. Its
// volume scales every voice it plays, at once; disabling it silences them all.

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
public:
    /// What play() starts.
    std::shared_ptr<const AudioClip> clip;
    /// play() repeats the clip until stop().
    bool loop = false;

    /// 0..1, applied at once to the clip and every one-shot still playing.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// Playback rate of the clip (1 as recorded, 2 an octave up), > 0. A looping clip follows a
    /// change at once; one-shots keep the pitch they started with.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);

    /// Where the clip sits between the speakers, -1 left .. +1 right (see panGains); followed at once.
    float pan() const { return m_pan; }
    void setPan(float pan);

    /// (Re)starts the clip from its beginning; nothing without a clip or while disabled.
    void play();
    /// Stops the clip; one-shots play out.
    void stop();
    /// True while the clip is playing.
    bool isPlaying() const;
    /// Plays `oneShot` once at volume() x `volumeScale`, pitch() x `pitch` and at `pan` (-1 left ..
    /// +1 right), beside anything already playing. Nothing for a null clip or while disabled.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f, float pitch = 1.0f,
                     float pan = 0.0f);
    /// One-shots of this source still playing.
    int oneShotsPlaying() const;

    void onDisable() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    AudioMixer& mixer() const;
    void forgetFinished();

    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    float m_pan = 0.0f;
    int m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

}  // namespace engine
