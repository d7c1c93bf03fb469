#pragma once
// A click for every touch button press, played as a one-shot on its own object's audio source.

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "game/core/HubComponent.h"

namespace Alleycraft {

class ButtonClickSound : public HubComponent {
public:
    ButtonClickSound();

    /// The click.
    std::shared_ptr<const engine::AudioClip> clip;

    /// Hub: any button, whatever its identifier.
    void onButtonPress(const std::string& buttonID);
};

}  // namespace Alleycraft
