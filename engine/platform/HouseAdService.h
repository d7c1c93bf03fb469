#pragma once
// The bundled offline advertising service: it advertises the game's own content with house ads.
// Implements: loading after a short delay of the game's real (unscaled) time, waited out on the game
// thread,
// a full-screen card with a close control (a click or tap on it, or Escape, closes the card; while
// the card is up the game gets no input), a banner strip at the top or bottom edge, one advertisement
// shown at a time (a second show fails), only the account's own unit identifiers fill. A call to
// action is drawn as a button only where it leads somewhere: the advertisement has a link and its
// slot or banner has a clicked handler; a press on it hands the link to the game (the card closes
// first). Under touch input the close control and the calls to action are a fingertip or more
// (AD_CONTROL_MIN_CSS) on their smaller side.
// Lacks: networking, expiry of loaded advertisements.
//
// The card and the strip are canvases of the engine's UI, kept across scene loads; what they say and
// show is data the game gives (HouseAd). Slots must not outlive the service.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/AdService.h"

namespace engine {

class GameObject;

/// One rectangle of an advertisement's picture; `area` in fractions of the picture (origin bottom-left).
struct AdShape {
    Rect area;
    Color color;
};

/// One house advertisement: what its card and its banner say and show.
struct HouseAd {
    std::string headline;                        // the card's title and the banner's line
    std::string body;                            // the card's text ("\n" breaks lines)
    std::string action;                          // the call to action: what following the link does
    std::string link;                            // where the call to action leads (handed to the game)
    Color backdrop{0.03f, 0.04f, 0.08f, 1.0f};   // behind the card, covering the screen
    Color panel{0.10f, 0.12f, 0.22f, 1.0f};      // the card and the banner strip
    Color accent{0.95f, 0.70f, 0.15f, 1.0f};     // frame, call to action, badge
    Color ink{1.0f, 1.0f, 1.0f, 1.0f};           // text on the panel
    Color actionInk{0.08f, 0.08f, 0.12f, 1.0f};  // text on the accent
    std::vector<AdShape> picture;                // drawn in order, later shapes on top
};

struct HouseAdOptions {
    /// Who advertises, shown small beside the "Ad" badge.
    std::string sponsor;
    /// Shown in turn, one per filled slot; none: nothing ever fills.
    std::vector<HouseAd> ads;
    /// Real seconds a load takes.
    float loadSeconds = 1.5f;
};

class HouseAdService : public AdService {
public:
    /// Canvas sorting orders: above every screen of the game.
    static constexpr int BANNER_SORTING_ORDER = 900;
    static constexpr int CARD_SORTING_ORDER = 1000;

    HouseAdService(Engine& engine, HouseAdOptions options);
    ~HouseAdService() override;

    void initialise(std::function<void()> done) override;
    std::unique_ptr<Banner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;

    /// True while a card is on screen.
    bool cardShowing() const;
    /// One of the advertisements' own controls on screen: "CloseAd" (the card's ×) or "AdAction"
    /// (a call to action, on the card or on a banner strip), screen pixels from the bottom-left.
    struct Control {
        std::string name;
        Rect zone;
    };
    /// The controls a press reaches now: the card's while it is up (nothing else is), else the
    /// banners' calls to action.
    std::vector<Control> controls() const;
    /// The card's close control, screen pixels from the bottom-left (empty when no card is up).
    Rect closeControl() const;
    /// The root objects of the card and of the shown banner strips (tests, captures).
    GameObject* cardObject() const;
    std::vector<GameObject*> bannerObjects() const;

    void componentDestroyed(Component& c) override;

private:
    class Worker;
    class HouseBanner;
    class HouseInterstitial;
    friend class HouseBanner;
    friend class HouseInterstitial;

    void handleInput(Input& input) override;
    // Runs `fn` on the game thread `loadSeconds` from now.
    void afterLoad(std::function<void()> fn);
    // The next advertisement in turn, or null when there is none for `adUnitId`.
    const HouseAd* nextAd(const std::string& adUnitId, const std::string& wanted, const char* kind);
    // With `action`, the call to action is a button (its object is kept in `actionOut`).
    GameObject* buildCard(const HouseAd& ad, bool action);
    // What the card's layout was worked out for: its canvas's size and a fingertip, canvas units.
    Vec3 cardFit(const GameObject& root) const;
    // Lays the card out again when the screen changed shape or size under it (a resized window, a
    // phone turned): it was fitted to the screen it was shown on.
    void refitCard();
    // What a banner strip's layout was worked out for: the pixel size of the area its canvas lays out
    // in and a fingertip in its canvas units.
    Vec3 stripArea(const GameObject& root) const;
    GameObject* buildStrip(const HouseAd& ad, AdSize size, AdPosition position, bool action, GameObject*& actionOut);
    // The smallest side of a control under the current pointer, canvas units of `canvas`.
    float fingerUnits(const GameObject& canvasRoot) const;
    // Closes the card; `followed`: by its call to action (the game hears clicked, not closed).
    void closeCard(bool followed);
    void destroyObject(GameObject*& object);

    HouseAdOptions m_options;
    std::unique_ptr<Worker> m_worker;
    size_t m_next = 0;
    GameObject* m_card = nullptr;
    GameObject* m_closeControl = nullptr;
    GameObject* m_cardAction = nullptr;
    const HouseAd* m_cardAd = nullptr;  // what the card shows, while it is up
    bool m_cardWithAction = false;
    Vec3 m_cardFit{0.0f, 0.0f, 0.0f};
    HouseInterstitial* m_showing = nullptr;
    std::vector<HouseBanner*> m_banners;
    bool m_warned = false;
};

}  // namespace engine
