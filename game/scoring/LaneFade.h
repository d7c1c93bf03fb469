#pragma once
// The picture of the pin-reset fade: the lane view darkens before the rack is changed and brightens
// again after it, so no pin is seen popping in or out. It hears the hub's fadeOut and fadeIn (the
// match flow changes the rack right after fadeIn) and fades a screen-filling veil. When the change
// comes before the veil has begun to darken (the quick pace), only a fresh rack is hidden, at once;
// clearing the fallen pins (out of view in the pit) before a second ball shows no veil at all.

#include "game/core/HubComponent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Alleycraft {

class LaneFade : public HubComponent {
public:
    LaneFade();

    /// Seconds after fadeOut before the veil starts to darken: the lane stays in view until shortly
    /// before the rack changes.
    float darkenDelay = 0.0f;
    /// Seconds the veil takes to darken, and to clear after fadeIn.
    float fadeTime = 0.5f;
    /// Seconds the veil stays dark after fadeIn, while the rack and the ball are put back.
    float holdTime = 0.15f;
    /// The veil (the own object's group when left null).
    engine::ui::CanvasGroup* canvasGroup = nullptr;

    void onCreate() override;

    /// Hub: the reset is about to change the rack.
    void onFadeOut();
    /// Hub: the rack is being changed now.
    void onFadeIn();
    /// Hub: the rack change that follows fadeIn: a fresh rack, or the fallen pins cleared.
    void onResetPin();
    void onRemovePin();

private:
    void darkNow();
    bool m_darkening = false;      // this fade-out's darkening has begun
    bool m_changePending = false;  // fadeIn came before any darkening: the rack event decides
    int m_fades = 0;               // counts fade-outs, so that a late delayed darkening of an earlier one is dropped
    bool m_out = false;
};

}  // namespace Alleycraft
