#include "game/ui/BottomBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/AdLink.h"

namespace Alleycraft {

void BottomBanner::onStart() {
    engine::AdService& service = engine::ads(engine());
    // The banner is requested at once; it does not wait for the service to be ready.
    service.initialise([] {});
    // Not over the loading screen: it has the whole screen to itself.
    m_held = holdWhileShown && holdWhileShown->activeInHierarchy();
    if (!m_held) RequestBanner();
}

void BottomBanner::update() {
    if (bannerView) {
        // A resized window or a turned phone: the strip takes the size this screen asks for.
        if (const engine::AdSize size = wantedSize(); size != m_size) {
            m_size = size;
            bannerView->setSize(size);
        }
        return;
    }
    if (!m_held || (holdWhileShown && holdWhileShown->activeInHierarchy())) return;
    m_held = false;
    RequestBanner();
}

void BottomBanner::playbtn() {
    m_held = false;  // the screen is being left: no late banner
    bannerView.reset();
}

engine::AdSize BottomBanner::wantedSize() const {
    const engine::Platform& screen = engine().platform();
    engine::AdSize size = engine::ads(engine()).adaptiveBannerSize(screen.screenWidth());
    if (followLinks && input().pointerMode() == engine::PointerMode::Touch) {
        // A fingertip and a sliver of the strip around it.
        const float finger = (engine::AD_CONTROL_MIN_CSS + 2.0f) * std::max(screen.cssPixelScale(), 1.0f);
        size.height = std::max(size.height, static_cast<int>(std::ceil(finger)));
    }
    return size;
}

void BottomBanner::RequestBanner() {
    bannerView.reset();
    engine::AdService& service = engine::ads(engine());
    m_size = wantedSize();
    bannerView = service.createBanner(service.unitIds().banner, m_size, engine::AdPosition::Top);
    if (!bannerView) return;
    if (followLinks)
        bannerView->setOnClicked([this](const engine::AdEventArgs& args) { AdLink::follow(engine(), args.message); });
    bannerView->load();
}

}  // namespace Alleycraft
