#pragma once
// The sound cues: one short clip for each of six hub events, played as a one-shot on the audio
// source of its own object, so cues overlap freely and never interrupt each other. A falling pin's
// knock is placed between the speakers where that pin is on screen.

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "game/core/HubComponent.h"

namespace Alleycraft {

class AudioHelper : public HubComponent {
public:
    AudioHelper();

    using Clip = std::shared_ptr<const engine::AudioClip>;
    /// A plain count of pins from the scoreboard, indexed by that count.
    std::vector<Clip> onPinKnockDownAC;
    /// A gutter ball on the scoreboard.
    Clip onGutterAC;
    /// A strike.
    Clip onStrikeAC;
    /// A spare.
    Clip onSpareAC;
    /// The ball being launched.
    Clip onFireBallAC;
    /// Each single pin falling.
    Clip onKnockDownAC;
    /// Each falling pin's clip plays at a pitch up to this fraction above or below its own, and at
    /// up to this fraction below full volume, so that ten pins do not sound like one sample ten
    /// times. 0: as recorded.
    float knockDownPitchSpread = 0.0f;
    float knockDownVolumeSpread = 0.0f;

    /// Hub handlers.
    void onPinKnockDown(int onScore);
    void onGutter();
    void onStrike();
    void onSpare();
    void onPinDown();
    void onFireBall();

private:
    void playOneShot(const Clip& clip, float volumeScale = 1.0f, float pitch = 1.0f, float pan = 0.0f);
    float fallenPinPan();
    engine::Random m_spread{0x5eed};              // its own draws: sound never shifts the game's random sequence
    std::set<const engine::Component*> m_fallen;  // pins already heard falling, until they stand again
};

}  // namespace Alleycraft
