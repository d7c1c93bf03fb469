#pragma once
// The seam for advertisements: the operations the game's screens use. A service may finish loading on
// a worker thread, but it must hand every callback to the game thread, where a continuation may load
// scenes; the game never waits for an advertisement.

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One full-screen advertisement slot.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    /// Starts loading; the result arrives later (or never, when nothing fills).
    virtual void load() = 0;
    /// True once the advertisement has finished loading and may be shown.
    virtual bool isLoaded() const = 0;
    /// Shows it full screen; `onClosed` runs on the game thread when the player closes it.
    virtual void show() = 0;
    /// Called (on the game thread) when the player has closed the shown advertisement.
    void setOnClosed(std::function<void()> fn) { m_onClosed = std::move(fn); }

protected:
    std::function<void()> m_onClosed;
};

/// A banner across the top of the screen.
class Banner {
public:
    virtual ~Banner() = default;
    virtual void load() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    /// Initialises the service; `done` runs on the game thread when it is ready.
    virtual void initialise(std::function<void()> done) = 0;
    /// A banner for `adUnitId` at the top of the screen, full screen width.
    virtual std::unique_ptr<Banner> createBanner(const std::string& adUnitId) = 0;
    /// An interstitial slot for `adUnitId`.
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
};

/// A service that never fills: nothing ever finishes loading, nothing is shown (`--no-ads`, tests).
class NoFillAdService : public AdService {
public:
    void initialise(std::function<void()> done) override {
        if (done) done();
    }
    std::unique_ptr<Banner> createBanner(const std::string&) override { return std::make_unique<NoBanner>(); }
    std::unique_ptr<Interstitial> createInterstitial(const std::string&) override {
        return std::make_unique<NoInterstitial>();
    }

private:
    struct NoBanner : Banner {
        void load() override {}
    };
    struct NoInterstitial : Interstitial {
        void load() override {}
        bool isLoaded() const override { return false; }
        void show() override {}
    };
};

}  // namespace engine
