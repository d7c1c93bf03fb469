#include "game/ui/BottomBanner.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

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
    if (!m_held || (holdWhileShown && holdWhileShown->activeInHierarchy())) return;
    m_held = false;
    RequestBanner();
}

void BottomBanner::playbtn() {
    m_held = false;  // the screen is being left: no late banner
    bannerView.reset();
}

void BottomBanner::RequestBanner() {
    bannerView.reset();
    engine::AdService& service = engine::ads(engine());
    const engine::AdSize size = service.adaptiveBannerSize(engine().platform().screenWidth());
    bannerView = service.createBanner(service.unitIds().banner, size, engine::AdPosition::Top);
    if (bannerView) bannerView->load();
}

}  // namespace Alleycraft
