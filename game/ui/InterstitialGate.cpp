#include "game/ui/InterstitialGate.h"

#include "engine/core/Engine.h"
#include "game/ui/AdLink.h"
#include "game/ui/AdPacing.h"

namespace Alleycraft {

void InterstitialGate::request(engine::Engine& engine, std::unique_ptr<engine::Interstitial>& slot,
                               const engine::Interstitial::Handler& onClosed) {
    slot.reset();
    engine::AdService& service = engine::ads(engine);
    slot = service.createInterstitial(service.unitIds().interstitial);
    if (!slot) return;
    slot->setOnClosed(onClosed);
    slot->setOnFailedToShow(onClosed);
    slot->setOnClicked([&engine, &slot, onClosed](engine::Interstitial& sender, const engine::AdEventArgs& args) {
        if (!AdLink::follow(engine, args.message)) {
            if (onClosed) onClosed(sender, args);
            return;
        }
        slot.reset();
    });
    slot->load();
}

bool InterstitialGate::pass(engine::Engine& engine, std::unique_ptr<engine::Interstitial>& slot,
                            const std::function<void()>& beforeShow, const std::function<void()>& action) {
    AdPacing& pacing = AdPacing::of(engine);
    const double now = engine.time().time();
    if (slot && slot->isLoaded() && pacing.allowsCard(now)) {
        pacing.cardShown(now);
        if (beforeShow) beforeShow();
        slot->show();
        return true;
    }
    slot.reset();
    if (action) action();
    return false;
}

}  // namespace Alleycraft
