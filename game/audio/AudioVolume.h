#pragma once
// Scales its object's audio source by the stored sound setting "AudioVolume" (1 on, 0 off) and
// applies it again whenever the pause panel's sound toggle raises toggleAudio.

#include "game/core/HubComponent.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

class AudioVolume : public HubComponent {
public:
    AudioVolume();

    /// The stored sound setting as every applier reads it: "AudioVolume", 1 when nothing is stored.
    static float storedVolume(engine::Engine& engine);
    /// The sound toggle of the pause panel and of the options: stores 0 when the sound is on (as
    /// storedVolume reads it) and 1 when it is off, then raises toggleAudio for every applier.
    static void toggle(engine::Engine& engine);

    void onCreate() override;
    /// Source volume = stored "AudioVolume" x the volume the source had when this was created.
    void onSetAudioVolume();

private:
    float m_initalVol = 1.0f;
};

}  // namespace Alleycraft
