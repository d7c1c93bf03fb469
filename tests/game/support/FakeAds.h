#pragma once
// Test helper: an advertising service whose interstitials load at once (or never) and close or fail
// when the test says so, the closed notification coming from a thread of the "SDK"'s own.

#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/AdService.h"
#include "game/ui/AdPacing.h"

namespace AlleycraftTest {

class FakeAdService : public engine::AdService {
public:
    class Slot : public engine::Interstitial {
    public:
        explicit Slot(FakeAdService& service) : m_service(service) {}
        ~Slot() override {
            if (m_service.last == this) m_service.last = nullptr;
        }
        void load() override { m_loaded = m_service.fills; }
        bool isLoaded() const override { return m_loaded; }
        void show() override {
            ++m_service.shown;
            if (m_service.showFails)
                m_service.post(whileAlive([this] { notifyFailedToShow("the activity went away"); }));
            else
                showing = true;
        }
        /// The player closes it; the SDK reports that from its own thread.
        void closeFromAnotherThread() {
            std::thread sdk([this] { m_service.post(whileAlive([this] { notifyClosed(); })); });
            sdk.join();
        }
        bool showing = false;

    private:
        FakeAdService& m_service;
        bool m_loaded = false;
    };

    using AdService::AdService;
    void initialise(std::function<void()> done) override { post(std::move(done)); }
    std::unique_ptr<engine::Banner> createBanner(const std::string&, engine::AdSize, engine::AdPosition) override {
        struct Nothing : engine::Banner {
            void load() override {}
        };
        return std::make_unique<Nothing>();
    }
    std::unique_ptr<engine::Interstitial> createInterstitial(const std::string& unit) override {
        lastUnit = unit;
        auto slot = std::make_unique<Slot>(*this);
        last = slot.get();
        return slot;
    }

    bool fills = true;       // interstitials have loaded by the time anyone asks
    bool showFails = false;  // showing reports a failure instead
    int shown = 0;
    Slot* last = nullptr;  // the newest live slot
    std::string lastUnit;
};

/// The run's pacing as it stands after a first match of three minutes: the next gate may show a card.
inline void afterAThreeMinuteMatch(engine::Engine& engine) {
    Alleycraft::AdPacing::of(engine).matchBegun(engine.time().time() - Alleycraft::AdPacing::CARD_INTERVAL);
}

}  // namespace AlleycraftTest
