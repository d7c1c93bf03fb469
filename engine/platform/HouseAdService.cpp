#include "engine/platform/HouseAdService.h"

#include <algorithm>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// --- the worker: waits out each load's delay, then hands its result to the game thread -----------------

// The delay is measured on the game's own clock, not the wall's: a run with a fixed frame step then
// sees an advertisement load on the same frame every time, and what a screenshot of frame N shows
// does not hang on how fast the machine drew the frames before it.
class HouseAdService::Worker {
public:
    explicit Worker(HouseAdService& service) : m_service(service) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Game thread, each frame: hands over what is due.
    void poll(double now) {
        for (size_t i = 0; i < m_jobs.size();)
            if (m_jobs[i].due <= now) {
                m_service.post(std::move(m_jobs[i].fn));
                m_jobs.erase(m_jobs.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
    }

    void schedule(double due, std::function<void()> fn) { m_jobs.push_back({due, std::move(fn)}); }

private:
    struct Job {
        double due;
        std::function<void()> fn;
    };

    HouseAdService& m_service;
    std::vector<Job> m_jobs;
};

// --- slots ------------------------------------------------------------------------------------------

class HouseAdService::HouseBanner : public Banner {
public:
    HouseBanner(HouseAdService& service, std::string unit, AdSize size, AdPosition position)
        : m_service(service), m_unit(std::move(unit)), m_size(size), m_position(position) {
        m_service.m_banners.push_back(this);
    }
    ~HouseBanner() override {
        std::erase(m_service.m_banners, this);
        m_service.destroyObject(strip);
    }

    void load() override {
        if (m_loading || strip) return;
        const HouseAd* ad = m_service.nextAd(m_unit, m_service.unitIds().banner, "banner");
        if (!ad) return;
        m_loading = true;
        m_service.afterLoad([this, alive = std::weak_ptr<const bool>(m_alive), ad] {
            if (!alive.lock()) return;
            m_loading = false;
            m_ad = ad;
            build();
        });
    }

    void setSize(AdSize size) override {
        if (size == m_size) return;
        m_size = size;
        if (strip) build();
    }

    // Lays the strip out again where the area its canvas lays out in changed (the screen's size or
    // its safe area): its fractions and sizes were worked out for the screen it was built on.
    void refit() {
        if (strip && m_service.stripArea(*strip) != m_fitArea) build();
    }

    // The player pressed the call to action: the game hears it at the start of the next frame.
    void clicked() {
        if (!m_ad) return;
        m_service.post([this, alive = std::weak_ptr<const bool>(m_alive), link = m_ad->link] {
            if (alive.lock()) notifyClicked(link);
        });
    }

    GameObject* strip = nullptr;
    GameObject* action = nullptr;  // the call to action on the strip, when it is a button

private:
    void build() {
        m_service.destroyObject(strip);
        strip = m_service.buildStrip(*m_ad, m_size, m_position, clickable() && !m_ad->link.empty(), action);
        m_fitArea = m_service.stripArea(*strip);
    }

    HouseAdService& m_service;
    std::string m_unit;
    AdSize m_size;
    AdPosition m_position;
    const HouseAd* m_ad = nullptr;
    Vec3 m_fitArea{0.0f, 0.0f, 0.0f};
    bool m_loading = false;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

class HouseAdService::HouseInterstitial : public Interstitial {
public:
    HouseInterstitial(HouseAdService& service, std::string unit) : m_service(service), m_unit(std::move(unit)) {}
    ~HouseInterstitial() override {
        if (m_service.m_showing == this) {
            m_service.m_showing = nullptr;
            m_service.destroyObject(m_service.m_card);
        }
    }

    void load() override {
        if (m_state != State::Idle) return;
        const HouseAd* ad = m_service.nextAd(m_unit, m_service.unitIds().interstitial, "interstitial");
        if (!ad) return;
        m_state = State::Loading;
        m_service.afterLoad(whileAlive([this, ad] {
            m_ad = ad;
            m_state = State::Loaded;
        }));
    }

    bool isLoaded() const override { return m_state == State::Loaded; }

    void show() override {
        const char* failure = m_state == State::Shown    ? "this advertisement was shown already"
                              : m_state != State::Loaded ? "no advertisement has loaded"
                              : m_service.m_showing      ? "another advertisement is on screen"
                                                         : nullptr;
        if (failure) {
            m_service.post(whileAlive([this, failure] { notifyFailedToShow(failure); }));
            return;
        }
        m_state = State::Shown;
        m_service.m_showing = this;
        m_service.m_card = m_service.buildCard(*m_ad, clickable() && !m_ad->link.empty());
    }

    // The player closed the card, or took its call to action: on the game thread, before the game's
    // components run.
    void closed() {
        m_service.post(whileAlive([this] { notifyClosed(); }));
    }
    void clicked() {
        m_service.post(whileAlive([this] { notifyClicked(m_ad->link); }));
    }

private:
    enum class State { Idle, Loading, Loaded, Shown };
    HouseAdService& m_service;
    std::string m_unit;
    State m_state = State::Idle;
    const HouseAd* m_ad = nullptr;
};

// --- the service ------------------------------------------------------------------------------------

HouseAdService::HouseAdService(Engine& engine, HouseAdOptions options)
    : AdService(engine), m_options(std::move(options)) {}

HouseAdService::~HouseAdService() {
    // The pending loads go first: nothing may post into a service that is going away.
    m_worker.reset();
}

void HouseAdService::initialise(std::function<void()> done) { post(std::move(done)); }

std::unique_ptr<Banner> HouseAdService::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    return std::make_unique<HouseBanner>(*this, adUnitId, size, position);
}

std::unique_ptr<Interstitial> HouseAdService::createInterstitial(const std::string& adUnitId) {
    return std::make_unique<HouseInterstitial>(*this, adUnitId);
}

bool HouseAdService::cardShowing() const { return m_card != nullptr; }
GameObject* HouseAdService::cardObject() const { return m_card; }

std::vector<GameObject*> HouseAdService::bannerObjects() const {
    std::vector<GameObject*> out;
    for (const HouseBanner* b : m_banners)
        if (b->strip) out.push_back(b->strip);
    return out;
}

namespace {

// Where `control`, a child of the canvas on `root`, is on the screen, pixels from the bottom-left.
Rect zoneOf(const GameObject* root, const GameObject* control) {
    if (!root || !control) return {0, 0, 0, 0};
    const auto* canvas = root->getComponent<ui::Canvas>();
    const auto* rt = control->getComponent<ui::RectTransform>();
    if (!canvas || !rt) return {0, 0, 0, 0};
    const float s = canvas->scaleFactor();
    const Rect at = canvas->pixelRect();
    const Rect r = rt->rect();
    return {at.x + r.x * s, at.y + r.y * s, r.width * s, r.height * s};
}

bool inside(const Rect& c, Vec2 p) { return p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height; }

}  // namespace

Rect HouseAdService::closeControl() const { return m_card ? zoneOf(m_card, m_closeControl) : Rect{0, 0, 0, 0}; }

std::vector<HouseAdService::Control> HouseAdService::controls() const {
    std::vector<Control> out;
    if (m_card) {
        if (m_closeControl) out.push_back({"CloseAd", zoneOf(m_card, m_closeControl)});
        if (m_cardAction) out.push_back({"AdAction", zoneOf(m_card, m_cardAction)});
        return out;
    }
    for (const HouseBanner* b : m_banners)
        if (b->strip && b->action) out.push_back({"AdAction", zoneOf(b->strip, b->action)});
    return out;
}

float HouseAdService::fingerUnits(const GameObject& canvasRoot) const {
    if (engine().input().pointerMode() != PointerMode::Touch) return 0.0f;
    const auto* canvas = canvasRoot.getComponent<ui::Canvas>();
    const float s = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
    return AD_CONTROL_MIN_CSS * std::max(engine().platform().cssPixelScale(), 1e-3f) / s;
}

const HouseAd* HouseAdService::nextAd(const std::string& adUnitId, const std::string& wanted, const char* kind) {
    if (m_options.ads.empty() || wanted.empty() || adUnitId != wanted) {
        if (!m_warned) Log::warning(std::string("ADS: nothing fills the ") + kind + " unit \"" + adUnitId + "\"");
        m_warned = true;
        return nullptr;
    }
    const HouseAd* ad = &m_options.ads[m_next % m_options.ads.size()];
    ++m_next;
    return ad;
}

void HouseAdService::afterLoad(std::function<void()> fn) {
    if (!m_worker) m_worker = std::make_unique<Worker>(*this);
    m_worker->schedule(engine().time().realTime() + std::max(m_options.loadSeconds, 0.0f), std::move(fn));
}

void HouseAdService::handleInput(Input& input) {
    if (m_worker) m_worker->poll(engine().time().realTime());
    refitCard();
    for (HouseBanner* b : m_banners) b->refit();
    // Both streams: whichever the player used, the controls answer.
    std::vector<Vec2> presses;
    if (input.getMouseButtonDown(0)) {
        const Vec3 p = input.mousePosition();
        presses.push_back({p.x, p.y});
    }
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) presses.push_back(t.position);
    const auto pressed = [&presses](const Rect& zone) {
        return std::any_of(presses.begin(), presses.end(), [&zone](Vec2 p) { return inside(zone, p); });
    };
    if (!m_card) {
        // A press on a banner's call to action is the banner's, not the game's.
        for (HouseBanner* b : m_banners)
            if (b->strip && b->action && pressed(zoneOf(b->strip, b->action))) {
                input.consume();
                b->clicked();
                return;
            }
        return;
    }
    const bool close = input.getKeyDown("escape") || pressed(closeControl());
    const bool follow = !close && m_cardAction && pressed(zoneOf(m_card, m_cardAction));
    // The card covers the screen: nothing of this frame reaches the game below it.
    input.consume();
    if (close || follow) closeCard(follow);
}

Vec3 HouseAdService::cardFit(const GameObject& root) const {
    const Vec2 room = root.getComponent<ui::RectTransform>()->size();
    return {room.x, room.y, fingerUnits(root)};
}

Vec3 HouseAdService::stripArea(const GameObject& root) const {
    const Rect area = root.getComponent<ui::Canvas>()->pixelRect();
    return {area.width, area.height, fingerUnits(root)};
}

void HouseAdService::refitCard() {
    if (!m_card || !m_cardAd || cardFit(*m_card) == m_cardFit) return;
    const HouseAd* ad = m_cardAd;
    destroyObject(m_card);
    m_card = buildCard(*ad, m_cardWithAction);
}

void HouseAdService::closeCard(bool followed) {
    HouseInterstitial* shown = std::exchange(m_showing, nullptr);
    destroyObject(m_card);
    if (!shown) return;
    if (followed)
        shown->clicked();
    else
        shown->closed();
}

void HouseAdService::destroyObject(GameObject*& object) {
    if (object == m_card) {
        m_closeControl = m_cardAction = nullptr;
        m_cardAd = nullptr;
    }
    if (object) engine().destroy(*object);
    object = nullptr;
}

void HouseAdService::componentDestroyed(Component& c) {
    // Something else took the card or a strip away (the engine shutting down): forget it.
    GameObject* o = &c.gameObject();
    if (o == m_card) {
        m_card = nullptr;
        m_closeControl = m_cardAction = nullptr;
        m_cardAd = nullptr;
        m_showing = nullptr;
    }
    for (HouseBanner* b : m_banners)
        if (b->strip == o) b->strip = b->action = nullptr;
}

// --- drawing ----------------------------------------------------------------------------------------

namespace {

using ui::Image;
using ui::RectTransform;
using ui::Text;
using ui::TextAlign;

// A child filling the fractions [min, max] of its parent, inset by `inset` canvas units on each side.
RectTransform& fraction(GameObject& o, Vec2 min, Vec2 max, float inset = 0.0f) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = min;
    rt.anchorMax = max;
    rt.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return rt;
}

// A child of fixed size whose pivot sits at `anchor` of its parent, offset by `offset`.
RectTransform& pinned(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return rt;
}

void fill(GameObject& o, Color color, float outline = 0.0f, Color outlineColor = {}) {
    auto& img = o.addComponent<Image>(color);
    img.outlineWidth = outline;
    img.outlineColor = outlineColor;
}

void write(GameObject& o, const std::string& text, float size, Color color, TextAlign align) {
    auto& t = o.addComponent<Text>(text, size, align);
    t.color = color;
    t.shrinkToFit = true;  // the advertiser's copy has no length the layout could know
}

GameObject& canvasRoot(Engine& engine, const char* name, int sortingOrder) {
    GameObject& root = engine.createObject(name);
    // Built outside the scenes' life: advertisements stay up across scene loads until they are closed.
    engine.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The close control and the banner's call to action sit at the screen's edges: clear of a notch.
    canvas.safeArea = true;
    root.addComponent<RectTransform>();
    return root;
}

// The "Ad" badge every advertisement carries, with the sponsor's name after it.
void badge(GameObject& parent, const HouseAd& ad, const std::string& sponsor, Vec2 at, float height) {
    GameObject& box = parent.createChild("AdBadge");
    pinned(box, {0, 1}, {0, 1}, at, {height * 1.5f, height});
    fill(box, ad.accent);
    write(box, "Ad", height * 0.7f, ad.actionInk, TextAlign::MiddleCenter);
    if (sponsor.empty()) return;
    GameObject& name = parent.createChild("AdSponsor");
    pinned(name, {0, 1}, {0, 1}, {at.x + height * 1.8f, at.y}, {600.0f, height});
    write(name, sponsor, height * 0.62f, ad.ink, TextAlign::MiddleLeft);
}

}  // namespace

GameObject* HouseAdService::buildCard(const HouseAd& ad, bool withAction) {
    GameObject& root = canvasRoot(engine(), "HouseAdCard", CARD_SORTING_ORDER);
    GameObject& backdrop = root.createChild("Backdrop");
    fraction(backdrop, {0, 0}, {1, 1});
    fill(backdrop, ad.backdrop);

    // The card is drawn for a 16:9 screen and shrinks as a whole where the window is narrower.
    const Vec2 room = root.getComponent<RectTransform>()->size();
    const float k = std::clamp(std::min((room.x - 80.0f) / 1560.0f, (room.y - 60.0f) / 860.0f), 0.2f, 1.0f);
    const float finger = fingerUnits(root);
    GameObject& card = root.createChild("Card");
    pinned(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10 * k}, {1560 * k, 860 * k});
    fill(card, ad.panel, 6.0f * k, ad.accent);
    badge(card, ad, m_options.sponsor, {40 * k, -36 * k}, 56.0f * k);

    GameObject& picture = card.createChild("Picture");
    pinned(picture, {0, 0}, {0, 0}, {40 * k, 40 * k}, {680 * k, 680 * k});
    fill(picture, ad.backdrop, 4.0f * k, ad.accent);
    for (size_t i = 0; i < ad.picture.size(); ++i) {
        const AdShape& sh = ad.picture[i];
        GameObject& shape = picture.createChild("Shape" + std::to_string(i));
        fraction(shape, {sh.area.x, sh.area.y}, {sh.area.x + sh.area.width, sh.area.y + sh.area.height});
        fill(shape, sh.color);
    }

    GameObject& headline = card.createChild("Headline");
    pinned(headline, {0, 1}, {0, 1}, {770 * k, -130 * k}, {760 * k, 200 * k});
    write(headline, ad.headline, 76.0f * k, ad.ink, TextAlign::UpperLeft);
    GameObject& body = card.createChild("Body");
    pinned(body, {0, 1}, {0, 1}, {770 * k, -330 * k}, {760 * k, 300 * k});
    write(body, ad.body, 44.0f * k, ad.ink, TextAlign::UpperLeft);
    // The call to action is a button only where it leads somewhere; otherwise the card has none.
    if (withAction) {
        GameObject& action = card.createChild("AdAction");
        pinned(action, {0, 0}, {0, 0}, {770 * k, 60 * k}, {740 * k, std::max(120 * k, finger)});
        fill(action, ad.accent);
        GameObject& label = action.createChild("AdActionLabel");
        fraction(label, {0, 0}, {1, 1}, 16.0f * k);
        write(label, ad.action, 50.0f * k, ad.actionInk, TextAlign::MiddleCenter);
        m_cardAction = &action;
    }

    // The close control sits in the screen's top-right corner, large enough for a thumb.
    const float side = std::max(124.0f * k, finger);
    GameObject& close = root.createChild("CloseAd");
    pinned(close, {1, 1}, {1, 1}, {-28 * k, -28 * k}, {side, side});
    fill(close, {0.0f, 0.0f, 0.0f, 0.75f}, 5.0f * k, ad.ink);
    write(close, "\xC3\x97", side * 0.84f, ad.ink, TextAlign::MiddleCenter);  // U+00D7 multiplication sign
    m_closeControl = &close;
    m_cardAd = &ad;
    m_cardWithAction = withAction;
    m_cardFit = cardFit(root);
    return &root;
}

GameObject* HouseAdService::buildStrip(const HouseAd& ad, AdSize size, AdPosition position, bool withAction,
                                       GameObject*& actionOut) {
    actionOut = nullptr;
    GameObject& root = canvasRoot(engine(), "HouseAdBanner", BANNER_SORTING_ORDER);
    // Fractions of the area the canvas lays out in (the safe area): the strip keeps its pixel size.
    const Rect area = root.getComponent<ui::Canvas>()->pixelRect();
    const float w = area.width > 0 ? std::clamp(static_cast<float>(size.width) / area.width, 0.0f, 1.0f) : 1.0f;
    const float h =
        area.height > 0 ? std::clamp(static_cast<float>(size.height) / area.height, 0.0f, 1.0f) : BANNER_BAND;
    GameObject& strip = root.createChild("Strip");
    const float x0 = 0.5f - 0.5f * w, x1 = 0.5f + 0.5f * w;
    if (position == AdPosition::Top)
        fraction(strip, {x0, 1.0f - h}, {x1, 1.0f});
    else
        fraction(strip, {x0, 0.0f}, {x1, h});
    fill(strip, ad.panel);

    // Sizes follow the strip's height, whatever the screen; a narrow strip gives its call to action
    // at most two fifths of its width, and the headline keeps to the room left of it.
    const Vec2 extent = strip.getComponent<RectTransform>()->size();
    const float height = extent.y;
    GameObject& edge = strip.createChild("Edge");
    if (position == AdPosition::Top)
        fraction(edge, {0, 0}, {1, 0});
    else
        fraction(edge, {0, 1}, {1, 1});
    edge.getComponent<RectTransform>()->sizeDelta = {0, std::max(height * 0.06f, 2.0f)};
    fill(edge, ad.accent);

    badge(strip, ad, "", {height * 0.25f, -height * 0.25f}, height * 0.5f);
    const float margin = height * 0.3f, lineStart = height * 1.2f;
    float lineEnd = extent.x - margin;
    if (withAction) {
        const float finger = fingerUnits(root);
        const Vec2 box{std::max(std::min(height * 5.2f, extent.x * 0.4f), finger),
                       std::min(std::max(height * 0.68f, finger), height)};
        GameObject& action = strip.createChild("AdAction");
        pinned(action, {1, 0.5f}, {1, 0.5f}, {-margin, 0}, box);
        fill(action, ad.accent);
        GameObject& label = action.createChild("AdActionLabel");
        fraction(label, {0, 0}, {1, 1}, box.y * 0.12f);
        write(label, ad.action, std::min(height * 0.36f, box.y * 0.53f), ad.actionInk, TextAlign::MiddleCenter);
        actionOut = &action;
        lineEnd -= box.x + margin;
    }
    GameObject& line = strip.createChild("Headline");
    pinned(line, {0, 0.5f}, {0, 0.5f}, {lineStart, 0}, {std::max(lineEnd - lineStart, 0.0f), height});
    write(line, ad.headline, height * 0.46f, ad.ink, TextAlign::MiddleLeft);
    return &root;
}

}  // namespace engine
