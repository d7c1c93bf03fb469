#pragma once
// The banner advertisement of a screen: requested once before the screen's first frame, across the
// top of the screen at its full width (despite the name), and gone with the screen or at `playbtn`.
// Under touch a banner with a call to action is at least a fingertip tall, so that the call to action
// can be one. When the screen changes under it (a resized window, a phone turned) it is given the size
// of the new screen.
// The screen keeps engine::BANNER_BAND at its top edge clear of what the player must read or press.

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/AdService.h"

namespace Alleycraft {

class BottomBanner : public engine::Component {
public:
    /// While this object is shown (the loading screen), no banner is requested; it comes once the
    /// object is hidden. May be absent.
    engine::GameObject* holdWhileShown = nullptr;
    /// The banner's call to action leads where it says (AdLink) from this screen; without it the
    /// banner offers none (a match is not left from a banner).
    bool followLinks = false;

    void onStart() override;
    void update() override;

    /// Called by a control: destroys the current banner if there is one.
    void playbtn();
    /// The current banner, or null.
    engine::Banner* banner() const { return bannerView.get(); }

private:
    void RequestBanner();
    // The strip's size on the screen as it is now: its width, a tenth of its height, and under touch
    // a fingertip's height where the call to action is a button.
    engine::AdSize wantedSize() const;
    std::unique_ptr<engine::Banner> bannerView;
    engine::AdSize m_size;  // what the current banner was given
    bool m_held = false;    // the request waits for holdWhileShown to be hidden
};

}  // namespace Alleycraft
