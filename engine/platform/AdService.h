#pragma once
// The seam for advertisements: the operations the game's screens use. A service may finish loading on
// a worker thread, but it hands every notification to the game thread, at the start of a frame before
// any component runs (Subsystem::inputStep), where a continuation may start a match or load a scene.
// The game never waits for an advertisement.
//
// Destroying a banner or an interstitial is releasing its unique_ptr: what it shows goes away and no
// notification of it arrives afterwards.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;

/// The advertising account's unit identifiers: set up once at start-up, read by the screens.
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
};

/// What a notification carries: empty for "closed", the reason for "failed to show", where the
/// advertisement leads for "clicked".
struct AdEventArgs {
    std::string message;
};

/// A banner's size, screen pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

/// The largest share of the screen's height an anchored banner takes. A screen that carries a banner
/// keeps this band at its top edge clear of everything the player must read or press.
inline constexpr float BANNER_BAND = 0.1f;
/// Under touch input an advertisement's own controls (its close control, its call to action) are at
/// least this many CSS pixels on their smaller side: a fingertip.
inline constexpr float AD_CONTROL_MIN_CSS = 48.0f;

/// One full-screen advertisement slot.
class Interstitial {
public:
    /// `sender` is the slot; a handler may destroy it (and must not touch it afterwards).
    using Handler = std::function<void(Interstitial& sender, const AdEventArgs& args)>;

    virtual ~Interstitial() = default;
    /// Starts loading; the result arrives later (or never, when nothing fills).
    virtual void load() = 0;
    /// True once the advertisement has finished loading and may be shown.
    virtual bool isLoaded() const = 0;
    /// Shows it full screen. Later, on the game thread: the closed handler when the player closes it,
    /// or the failed-to-show handler when it cannot be shown.
    virtual void show() = 0;
    void setOnClosed(Handler fn) { m_onClosed = std::move(fn); }
    void setOnFailedToShow(Handler fn) { m_onFailedToShow = std::move(fn); }
    /// The player took the advertisement's call to action; args carry where it leads. The card is
    /// gone and no closed notification follows: the game goes where the advertisement said. Set it
    /// before show(): an advertisement whose slot has no such handler offers no call to action.
    void setOnClicked(Handler fn) { m_onClicked = std::move(fn); }

protected:
    // Game thread only. The handler is copied first: it may destroy this slot while it runs.
    void notifyClosed() { notify(m_onClosed, {}); }
    void notifyFailedToShow(std::string reason) { notify(m_onFailedToShow, {std::move(reason)}); }
    void notifyClicked(std::string link) { notify(m_onClicked, {std::move(link)}); }
    bool clickable() const { return static_cast<bool>(m_onClicked); }
    /// Wraps `fn` for AdService::post (from any thread): it runs only if this slot still exists.
    std::function<void()> whileAlive(std::function<void()> fn) const {
        return [alive = std::weak_ptr<const bool>(m_alive), fn = std::move(fn)] {
            if (alive.lock()) fn();
        };
    }

private:
    void notify(const Handler& handler, const AdEventArgs& args) {
        if (Handler h = handler) h(*this, args);
    }
    Handler m_onClosed, m_onFailedToShow, m_onClicked;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

/// A banner; it shows from the moment it has loaded until it is destroyed.
class Banner {
public:
    using ClickHandler = std::function<void(const AdEventArgs& args)>;

    virtual ~Banner() = default;
    virtual void load() = 0;
    /// The screen changed under the banner (a resized window, a phone turned): it takes `size` from
    /// now on, showing what it showed. A banner that has not loaded yet loads at `size`.
    virtual void setSize(AdSize size) { (void)size; }
    /// The player took the banner's call to action (on the game thread); args carry where it leads.
    /// Set it before load(): a banner without one offers no call to action.
    void setOnClicked(ClickHandler fn) { m_onClicked = std::move(fn); }

protected:
    bool clickable() const { return static_cast<bool>(m_onClicked); }
    void notifyClicked(std::string link) {
        if (ClickHandler h = m_onClicked) h({std::move(link)});
    }

private:
    ClickHandler m_onClicked;
};

/// An advertising service, registered with the engine as a subsystem (see ads()).
class AdService : public Subsystem {
public:
    explicit AdService(Engine& engine) : m_engine(engine) {}

    /// Initialises the service; `done` runs on the game thread when it is ready.
    virtual void initialise(std::function<void()> done) = 0;
    /// The anchored adaptive banner size for the current orientation at `width` pixels: that width,
    /// and a height of at most BANNER_BAND of the screen's height.
    virtual AdSize adaptiveBannerSize(int width) const;
    /// A banner for `adUnitId` of `size` at `position`.
    virtual std::unique_ptr<Banner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    /// An interstitial slot for `adUnitId`.
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;

    /// The account's unit identifiers.
    const AdUnitIds& unitIds() const { return m_unitIds; }
    void setUnitIds(AdUnitIds ids) { m_unitIds = std::move(ids); }

    /// Any thread: runs `fn` on the game thread at the start of the next frame, before any component.
    void post(std::function<void()> fn);

    /// Lets the service's own screen read (and take) the input, then delivers what was posted.
    void inputStep(Input& input) final;

protected:
    /// Step 1 on the game thread, before posted work is delivered: a full-screen advertisement reads
    /// and takes the input here.
    virtual void handleInput(Input& input) { (void)input; }
    Engine& engine() const { return m_engine; }

private:
    Engine& m_engine;
    AdUnitIds m_unitIds;
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_posted;
};

/// A service that never fills: nothing ever finishes loading, nothing is shown (`--no-ads`, tests).
class NoFillAdService : public AdService {
public:
    using AdService::AdService;
    void initialise(std::function<void()> done) override;
    std::unique_ptr<Banner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
};

/// The engine's advertising service; a NoFillAdService is registered when none was installed.
AdService& ads(Engine& engine);
/// Registers a service of type S, built from `engine` and `args`, as the engine's advertising service.
/// Call it before anything asks for ads(): the first service registered is the one used.
template <class S, class... Args>
S& installAds(Engine& engine, Args&&... args) {
    return engine.addSubsystem<S>(engine, std::forward<Args>(args)...);
}

}  // namespace engine
