#include "engine/platform/AdService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"

namespace engine {

AdSize AdService::adaptiveBannerSize(int width) const {
    // Landscape phones get a strip of a tenth of their height: tall enough to read at arm's length,
    // short enough to leave the screen to the game.
    const int screenHeight = m_engine.platform().screenHeight();
    const int height = static_cast<int>(std::floor(static_cast<float>(std::max(screenHeight, 0)) * BANNER_BAND));
    return {std::max(width, 0), height};
}

void AdService::post(std::function<void()> fn) {
    if (!fn) return;
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(fn));
}

void AdService::inputStep(Input& input) {
    handleInput(input);
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(m_mutex);
        due.swap(m_posted);
    }
    // Work posted while these run (a handler that loads a new slot) waits for the next frame.
    for (auto& fn : due) fn();
}

namespace {
struct NoBanner : Banner {
    void load() override {}
};
struct NoInterstitial : Interstitial {
    explicit NoInterstitial(AdService& s) : service(s) {}
    void load() override {}
    bool isLoaded() const override { return false; }
    void show() override {
        service.post(whileAlive([this] { notifyFailedToShow("no advertisement has loaded"); }));
    }
    AdService& service;
};
}  // namespace

void NoFillAdService::initialise(std::function<void()> done) { post(std::move(done)); }

std::unique_ptr<Banner> NoFillAdService::createBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<NoBanner>();
}

std::unique_ptr<Interstitial> NoFillAdService::createInterstitial(const std::string&) {
    return std::make_unique<NoInterstitial>(*this);
}

AdService& ads(Engine& engine) {
    if (AdService* s = engine.subsystem<AdService>()) return *s;
    return engine.addSubsystem<NoFillAdService>(engine);
}

}  // namespace engine
