#pragma once
// Receiver of the two halves of the pin-reset fade (hub onFadeOut, onFadeIn, 2.5 s apart). The
// lane stays in view during the reset, so both are hooks that change nothing on screen.

#include "game/core/HubComponent.h"

namespace Alleycraft {

class FadeOutTexture : public HubComponent {
public:
    FadeOutTexture();

    /// Hub: the fade-out half began (no action).
    void onFadeOut();
    /// Hub: the fade-in half began (no action).
    void onFadeIn();
};

}  // namespace Alleycraft
