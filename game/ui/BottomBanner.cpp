#include "game/ui/BottomBanner.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"

namespace Alleycraft {

void BottomBanner::onStart() {
    engine::AdService& service = engine::ads(engine());
    // The banner is requested at once; it does not wait for the service to be ready.
    service.initialise([] {});
    RequestBanner();
}

void BottomBanner::playbtn() { bannerView.reset(); }

void BottomBanner::RequestBanner() {
    bannerView.reset();
    engine::AdService& service = engine::ads(engine());
    const engine::AdSize size = service.adaptiveBannerSize(engine().platform().screenWidth());
    bannerView = service.createBanner(service.unitIds().banner, size, engine::AdPosition::Top);
    if (bannerView) bannerView->load();
}

}  // namespace Alleycraft
