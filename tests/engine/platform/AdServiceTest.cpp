// The advertising layer: notifications from any thread reach the game thread before any component
// runs; the house-ad service loads on its worker, shows one card at a time, takes the input while the
// card is up, and closes it from its close control or Escape; its banner strip stays in the top band;
// a call to action is a button only where it leads somewhere, and its headline keeps clear of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AdService.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/support/RunUntil.h"

namespace {

using namespace engine;

// Writes what it saw each frame: whether the mouse went down and whether Escape did.
struct InputProbe : Component {
    std::vector<std::string>* journal = nullptr;
    void update() override {
        if (input().getMouseButtonDown(0)) journal->push_back("game saw a press");
        if (input().getKeyDown("escape")) journal->push_back("game saw escape");
        journal->push_back("update");
    }
};

HouseAdOptions oneAd(float loadSeconds) {
    HouseAdOptions o;
    o.sponsor = "Tester";
    o.loadSeconds = loadSeconds;
    HouseAd ad;
    ad.headline = "Headline";
    ad.body = "Body";
    ad.action = "Go";
    ad.picture = {{{0, 0, 1, 0.5f}, {1, 0, 0, 1}}};
    o.ads = {ad};
    return o;
}

struct HouseAds : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    HouseAdService& service = installAds<HouseAdService>(engine, oneAd(0.02f));
    std::vector<std::string> journal;
    std::thread::id gameThread = std::this_thread::get_id();

    HouseAds() {
        service.setUnitIds({"unit-banner", "unit-card"});
        engine.createObject("Probe").addComponent<InputProbe>().journal = &journal;
    }
    bool runUntil(const std::function<bool()>& done) { return EngineTest::runUntil(engine, done); }
    std::unique_ptr<Interstitial> loadedCard() {
        auto card = service.createInterstitial("unit-card");
        card->setOnClosed([this](Interstitial&, const AdEventArgs&) {
            journal.push_back(std::this_thread::get_id() == gameThread ? "closed on the game thread"
                                                                       : "closed elsewhere");
        });
        card->setOnFailedToShow(
            [this](Interstitial&, const AdEventArgs& a) { journal.push_back("failed: " + a.message); });
        card->load();
        EXPECT_TRUE(runUntil([&] { return card->isLoaded(); }));
        return card;
    }
    Vec2 centreOf(Rect r) const { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
};

TEST(AdService, WorkPostedFromAnotherThreadRunsOnTheGameThreadBeforeAnyComponent) {
    HeadlessPlatform platform;
    Engine engine(platform);
    AdService& service = ads(engine);  // no service installed: the one that never fills
    std::vector<std::string> journal;
    engine.createObject("Probe").addComponent<InputProbe>().journal = &journal;
    engine.runFrame();
    journal.clear();

    const std::thread::id gameThread = std::this_thread::get_id();
    std::thread sdk([&] {
        service.post([&] {
            journal.push_back(std::this_thread::get_id() == gameThread ? "posted, game thread" : "posted, sdk");
        });
    });
    sdk.join();
    EXPECT_TRUE(journal.empty());  // nothing runs outside a frame
    engine.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"posted, game thread", "update"}));
}

TEST(AdService, NoFillNeverLoadsAndFailsToShow) {
    HeadlessPlatform platform;
    Engine engine(platform);
    AdService& service = ads(engine);
    auto card = service.createInterstitial("anything");
    std::string failure;
    card->setOnFailedToShow([&](Interstitial&, const AdEventArgs& a) { failure = a.message; });
    card->load();
    engine.runFrames(5);
    EXPECT_FALSE(card->isLoaded());
    card->show();
    engine.runFrame();
    EXPECT_EQ(failure, "no advertisement has loaded");
    // The banner's strip height is a tenth of the screen at most.
    EXPECT_EQ(service.adaptiveBannerSize(1920).width, 1920);
    EXPECT_LE(service.adaptiveBannerSize(1920).height, static_cast<int>(1080 * BANNER_BAND));
}

TEST_F(HouseAds, AnInterstitialLoadsOnTheWorkerAfterItsDelay) {
    auto card = service.createInterstitial("unit-card");
    card->load();
    EXPECT_FALSE(card->isLoaded());
    engine.runFrame();  // too soon: the worker still waits
    EXPECT_FALSE(card->isLoaded());
    EXPECT_TRUE(runUntil([&] { return card->isLoaded(); }));
}

TEST(HouseAdService, TheLoadDelayIsCountedOnTheGamesClockSoRunsRepeat) {
    // Half a second at the fixed 1/60 s step is 30 frames, however fast or slow they are drawn.
    HeadlessPlatform platform;
    Engine engine(platform);
    HouseAdService& service = installAds<HouseAdService>(engine, oneAd(0.5f));
    service.setUnitIds({"unit-banner", "unit-card"});
    auto card = service.createInterstitial("unit-card");
    card->load();
    engine.runFrames(28);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // wall time alone loads nothing
    EXPECT_FALSE(card->isLoaded());
    engine.runFrames(4);
    EXPECT_TRUE(card->isLoaded());
}

TEST_F(HouseAds, OnlyTheAccountsOwnUnitsFill) {
    LogCapture log;
    auto wrong = service.createInterstitial("someone-else");
    wrong->load();
    auto banner =
        service.createBanner("unit-card", service.adaptiveBannerSize(1920), AdPosition::Top);  // not a banner unit
    banner->load();
    auto right = service.createInterstitial("unit-card");
    right->load();
    ASSERT_TRUE(runUntil([&] { return right->isLoaded(); }));
    EXPECT_FALSE(wrong->isLoaded());
    EXPECT_TRUE(service.bannerObjects().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(HouseAds, TheCardTakesTheInputUntilItsCloseControlIsPressed) {
    auto card = loadedCard();
    card->show();
    ASSERT_TRUE(service.cardShowing());
    const Rect close = service.closeControl();
    EXPECT_GT(close.width, 80.0f);  // big enough for a thumb
    // Its close control lies in the top-right corner of the screen.
    EXPECT_GT(close.x, 1920.0f * 0.8f);
    EXPECT_GT(close.y, 1080.0f * 0.75f);

    journal.clear();
    platform.scripted().press({960, 540});  // on the card, not on its close control
    platform.scripted().nextFrame();
    platform.scripted().release({960, 540});
    engine.runFrames(3);
    EXPECT_TRUE(service.cardShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "update", "update"}));

    journal.clear();
    platform.scripted().press(centreOf(close));
    engine.runFrame();
    EXPECT_FALSE(service.cardShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"closed on the game thread", "update"}));
    EXPECT_TRUE(engine.find("HouseAdCard") == nullptr);
}

// A phone with a notch on its right and a rounded top: the close control stays inside the safe
// area, as far from its corner as it sits from a plain screen's.
TEST_F(HouseAds, TheCloseControlStaysClearOfANotch) {
    const Rect safe{0.0f, 40.0f, 1920.0f - 132.0f, 1080.0f - 40.0f - 60.0f};
    platform.setSafeArea(safe);
    auto card = loadedCard();
    card->show();
    engine.runFrame();
    const Rect close = service.closeControl();
    EXPECT_LE(close.x + close.width, safe.x + safe.width - 20.0f);
    EXPECT_LE(close.y + close.height, safe.y + safe.height - 20.0f);
    EXPECT_GT(close.x, 1920.0f * 0.75f);
    platform.scripted().press(centreOf(close));
    engine.runFrame();
    EXPECT_FALSE(service.cardShowing());
}

// The window is resized (or the phone turned) while the card is up: it is laid out again for the new
// screen, whole on it with its close control in the top-right corner, and that control still closes it.
TEST_F(HouseAds, TheCardFitsTheScreenAgainWhenItChanges) {
    auto card = loadedCard();
    card->show();
    engine.runFrame();
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{2400, 1080}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform.setScreenSize(w, h);
        engine.runFrame();
        ASSERT_TRUE(service.cardShowing());
        GameObject& root = *service.cardObject();
        const float s = root.getComponent<ui::Canvas>()->scaleFactor();
        Transform* found = root.transform().findChild("Card");
        ASSERT_NE(found, nullptr);
        const Rect r = found->gameObject().getComponent<ui::RectTransform>()->rect();
        EXPECT_GE(r.x * s, 0.0f);
        EXPECT_LE((r.x + r.width) * s, static_cast<float>(w));
        EXPECT_GE(r.y * s, 0.0f);
        EXPECT_LE((r.y + r.height) * s, static_cast<float>(h));
        EXPECT_GT(r.width * s, static_cast<float>(w) * 0.6f);  // as large as the screen allows
        const Rect close = service.closeControl();
        EXPECT_LE(close.x + close.width, static_cast<float>(w));
        EXPECT_GT(close.x, static_cast<float>(w) * 0.7f);
        EXPECT_LE(close.y + close.height, static_cast<float>(h));
        EXPECT_GT(close.y, static_cast<float>(h) * 0.7f);
    }
    journal.clear();
    platform.scripted().press(centreOf(service.closeControl()));
    engine.runFrame();
    EXPECT_FALSE(service.cardShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"closed on the game thread", "update"}));
    engine.runFrame();
    EXPECT_TRUE(engine.find("HouseAdCard") == nullptr);
}

TEST_F(HouseAds, EscapeClosesTheCardWithoutReachingTheGame) {
    auto card = loadedCard();
    card->show();
    journal.clear();
    platform.scripted().key("escape");
    engine.runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"closed on the game thread", "update"}));
    platform.scripted().key("escape");  // with the card gone the game hears it again
    engine.runFrame();
    EXPECT_EQ(journal.back(), "update");
    EXPECT_EQ(journal[journal.size() - 2], "game saw escape");
}

TEST_F(HouseAds, OneCardAtATimeAndEachOnlyOnce) {
    auto first = loadedCard();
    auto second = loadedCard();
    journal.clear();
    first->show();
    second->show();
    engine.runFrame();
    EXPECT_EQ(journal.front(), "failed: another advertisement is on screen");
    platform.scripted().key("escape");
    engine.runFrame();
    journal.clear();
    first->show();
    engine.runFrame();
    EXPECT_EQ(journal.front(), "failed: this advertisement was shown already");
    EXPECT_FALSE(service.cardShowing());
}

TEST_F(HouseAds, DestroyingAShownSlotTakesItsCardAwaySilently) {
    auto card = loadedCard();
    card->show();
    engine.runFrame();
    journal.clear();
    card.reset();
    engine.runFrame();
    EXPECT_FALSE(service.cardShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
    EXPECT_TRUE(engine.find("HouseAdCard") == nullptr);
}

TEST_F(HouseAds, TheCardStaysAcrossSceneLoadsAndShowsTheGamesContent) {
    engine.addScene("a", [](Engine&) {});
    engine.addScene("b", [](Engine&) {});
    engine.loadScene(0);
    auto card = loadedCard();
    card->show();
    engine.loadScene(1);
    engine.runFrame();
    ASSERT_TRUE(service.cardShowing());
    std::vector<std::string> texts;
    for (auto* t : service.cardObject()->getComponentsInChildren<ui::Text>()) texts.push_back(t->text);
    for (const char* expected : {"Ad", "Tester", "Headline", "Body"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_EQ(service.cardObject()->getComponent<ui::Canvas>()->sortingOrder, HouseAdService::CARD_SORTING_ORDER);
}

TEST_F(HouseAds, ABannerStripFillsTheTopBandUntilTheBannerIsDestroyed) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform.setScreenSize(w, h);
        auto banner = service.createBanner("unit-banner", service.adaptiveBannerSize(w), AdPosition::Top);
        banner->load();
        EXPECT_TRUE(service.bannerObjects().empty());
        ASSERT_TRUE(runUntil([&] { return !service.bannerObjects().empty(); }));
        GameObject& root = *service.bannerObjects().front();
        Transform* found = root.transform().findChild("Strip");
        ASSERT_NE(found, nullptr);
        const auto* canvas = root.getComponent<ui::Canvas>();
        const Rect r = found->gameObject().getComponent<ui::RectTransform>()->rect();
        const float s = canvas->scaleFactor();
        EXPECT_NEAR(r.x * s, 0.0f, 0.5f);
        EXPECT_NEAR(r.width * s, static_cast<float>(w), 0.5f);
        EXPECT_NEAR((r.y + r.height) * s, static_cast<float>(h), 0.5f);           // flush with the top
        EXPECT_GE(r.y * s, static_cast<float>(h) * (1.0f - BANNER_BAND) - 0.5f);  // inside the band
        banner.reset();
        engine.runFrame();
        EXPECT_TRUE(service.bannerObjects().empty());
    }
}

// Every part of a shown strip, screen pixels from the bottom-left, by name.
std::vector<std::pair<std::string, Rect>> stripLayout(const GameObject& root) {
    const auto* canvas = root.getComponent<ui::Canvas>();
    const float s = canvas->scaleFactor();
    const Rect at = canvas->pixelRect();
    std::vector<std::pair<std::string, Rect>> out;
    for (const auto* rt : root.getComponentsInChildren<ui::RectTransform>()) {
        const Rect r = rt->rect();
        out.emplace_back(rt->gameObject().name(), Rect{at.x + r.x * s, at.y + r.y * s, r.width * s, r.height * s});
    }
    return out;
}

// A strip on screen when the window is resized, the phone turned or its safe area moves is laid out
// again for the new screen: part for part where a strip first shown there would be, its call to
// action a fingertip under touch. It stays the same advertisement and still answers a press.
TEST(HouseAdBanner, AShownStripFitsTheScreenAgainWhenItChanges) {
    struct Screen {
        int w, h;
        Rect safe;  // empty: the whole screen
    } screens[] = {{844, 390, {}}, {2532, 1170, {141, 63, 2250, 1107}}, {768, 1024, {}}, {1920, 1080, {}}};
    HouseAdOptions options = oneAd(0.0f);
    options.ads[0].link = "go:there";
    options.ads.push_back(options.ads[0]);
    options.ads[1].headline = "The second one";
    // What a strip of the game's size shows on a screen it was first shown on.
    const auto fresh = [&](const Screen& sc, bool touch) {
        HeadlessPlatform screen(sc.w, sc.h);
        if (sc.safe.width > 0) screen.setSafeArea(sc.safe);
        Engine e(screen);
        if (touch) e.input().setPointerMode(PointerMode::Touch);
        HouseAdService& ads = installAds<HouseAdService>(e, options);
        ads.setUnitIds({"unit-banner", "unit-card"});
        auto banner = ads.createBanner("unit-banner", ads.adaptiveBannerSize(sc.w), AdPosition::Top);
        banner->setOnClicked([](const AdEventArgs&) {});
        banner->load();
        EXPECT_TRUE(EngineTest::runUntil(e, [&] { return !ads.bannerObjects().empty(); }));
        return ads.bannerObjects().empty() ? decltype(stripLayout(*ads.bannerObjects().front())){}
                                           : stripLayout(*ads.bannerObjects().front());
    };
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        HeadlessPlatform screen(1280, 720);
        Engine e(screen);
        if (touch) e.input().setPointerMode(PointerMode::Touch);
        HouseAdService& ads = installAds<HouseAdService>(e, options);
        ads.setUnitIds({"unit-banner", "unit-card"});
        std::vector<std::string> heard;
        auto banner = ads.createBanner("unit-banner", ads.adaptiveBannerSize(1280), AdPosition::Top);
        banner->setOnClicked([&](const AdEventArgs& a) { heard.push_back(a.message); });
        banner->load();
        ASSERT_TRUE(EngineTest::runUntil(e, [&] { return !ads.bannerObjects().empty(); }));
        for (const Screen& sc : screens) {
            SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
            screen.setScreenSize(sc.w, sc.h);
            screen.setSafeArea(sc.safe.width > 0 ? sc.safe
                                                 : Rect{0, 0, static_cast<float>(sc.w), static_cast<float>(sc.h)});
            banner->setSize(ads.adaptiveBannerSize(sc.w));
            e.runFrame();
            ASSERT_EQ(ads.bannerObjects().size(), 1u);
            const auto now = stripLayout(*ads.bannerObjects().front());
            const auto first = fresh(sc, touch);
            ASSERT_EQ(now.size(), first.size());
            for (size_t i = 0; i < now.size(); ++i) {
                SCOPED_TRACE(now[i].first);
                EXPECT_EQ(now[i].first, first[i].first);
                EXPECT_NEAR(now[i].second.x, first[i].second.x, 0.5f);
                EXPECT_NEAR(now[i].second.y, first[i].second.y, 0.5f);
                EXPECT_NEAR(now[i].second.width, first[i].second.width, 0.5f);
                EXPECT_NEAR(now[i].second.height, first[i].second.height, 0.5f);
            }
            std::vector<std::string> texts;
            for (auto* t : ads.bannerObjects().front()->getComponentsInChildren<ui::Text>()) texts.push_back(t->text);
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Headline"), texts.end()) << "the same advertisement";
        }
        // The safe area alone changes (a wider inset at the right): the strip follows it unasked.
        screen.setScreenSize(2532, 1170);
        screen.setSafeArea({141, 63, 2250, 1107});
        banner->setSize(ads.adaptiveBannerSize(2532));
        e.runFrame();
        screen.setSafeArea({141, 63, 2109, 1107});
        e.runFrame();
        const Rect action = ads.controls().at(0).zone;
        EXPECT_LE(action.x + action.width, 141.0f + 2109.0f + 0.5f);
        heard.clear();
        screen.scripted().press({action.x + action.width * 0.5f, action.y + action.height * 0.5f});
        e.runFrames(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"go:there"}));
    }
}

// Every way a card and a banner can be set up: the call to action is a button only where the
// advertisement has a link and its slot a clicked handler; a press on it hands over the link (the card
// closes without a closed notification) and does not reach the game; elsewhere on the strip it does.
TEST_F(HouseAds, TheCallToActionIsAButtonOnlyWhereItLeadsSomewhere) {
    struct Case {
        const char* link;
        bool handler;
    } cases[] = {{"", false}, {"", true}, {"go:there", false}, {"go:there", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.handler ? ", handler" : ", no handler"));
        const bool button = c.handler && *c.link;
        HeadlessPlatform screen;
        Engine e(screen);
        HouseAdOptions options = oneAd(0.0f);
        options.ads[0].link = c.link;
        HouseAdService& ads = installAds<HouseAdService>(e, options);
        ads.setUnitIds({"unit-banner", "unit-card"});
        std::vector<std::string> heard;
        e.createObject("Probe").addComponent<InputProbe>().journal = &heard;

        auto card = ads.createInterstitial("unit-card");
        card->setOnClosed([&](Interstitial&, const AdEventArgs&) { heard.push_back("closed"); });
        if (c.handler)
            card->setOnClicked([&](Interstitial&, const AdEventArgs& a) { heard.push_back("clicked " + a.message); });
        card->load();
        ASSERT_TRUE(EngineTest::runUntil(e, [&] { return card->isLoaded(); }));
        card->show();
        e.runFrame();
        auto controls = ads.controls();
        ASSERT_EQ(controls.size(), button ? 2u : 1u);
        EXPECT_EQ(controls[0].name, "CloseAd");
        if (button) {
            EXPECT_EQ(controls[1].name, "AdAction");
            heard.clear();
            const Rect z = controls[1].zone;
            screen.scripted().press({z.x + z.width * 0.5f, z.y + z.height * 0.5f});
            e.runFrame();
            EXPECT_FALSE(ads.cardShowing());
            EXPECT_EQ(heard, (std::vector<std::string>{"clicked go:there", "update"}));
        }

        auto banner = ads.createBanner("unit-banner", ads.adaptiveBannerSize(1920), AdPosition::Top);
        if (c.handler) banner->setOnClicked([&](const AdEventArgs& a) { heard.push_back("banner " + a.message); });
        banner->load();
        ASSERT_TRUE(EngineTest::runUntil(e, [&] { return !ads.bannerObjects().empty(); }));
        controls = ads.controls();
        if (!button) {
            // The card is still up where it had no call to action: the banner's wait behind it.
            EXPECT_TRUE(controls.empty() || controls[0].name == "CloseAd");
            continue;
        }
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(controls[0].name, "AdAction");
        const Rect z = controls[0].zone;
        heard.clear();
        screen.scripted().press({z.x + z.width * 0.5f, z.y + z.height * 0.5f});
        screen.scripted().nextFrame();
        screen.scripted().release({z.x + z.width * 0.5f, z.y + z.height * 0.5f});
        e.runFrames(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"banner go:there", "update", "update"}));  // not the game's press
        heard.clear();
        screen.scripted().press({200.0f, 1070.0f});  // on the strip's headline
        e.runFrame();
        EXPECT_EQ(heard, (std::vector<std::string>{"game saw a press", "update"}));
    }
}

// On phones and in narrow windows the banner's headline ends before its call to action starts, and
// under touch the call to action is a fingertip tall and wide.
TEST(HouseAdBanner, TheHeadlineKeepsClearOfTheCallToActionOnEveryScreen) {
    struct Screen {
        int w, h;
        float css;
        bool touch;
    } screens[] = {{844, 390, 1, false},  {667, 375, 1, false},  {480, 640, 1, false}, {400, 300, 1, false},
                   {1280, 720, 1, false}, {2532, 1170, 3, true}, {2001, 1125, 3, true}};
    for (const Screen& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h) + (sc.touch ? " touch" : ""));
        HeadlessPlatform screen(sc.w, sc.h);
        screen.setCssPixelScale(sc.css);
        Engine e(screen);
        if (sc.touch) e.input().setPointerMode(PointerMode::Touch);
        HouseAdOptions options = oneAd(0.0f);
        options.ads[0].headline = "Alley 2: Neon Night";
        options.ads[0].action = "Choose this alley";
        options.ads[0].link = "alley:2";
        HouseAdService& ads = installAds<HouseAdService>(e, options);
        ads.setUnitIds({"unit-banner", "unit-card"});
        AdSize size = ads.adaptiveBannerSize(sc.w);
        size.height = std::max(size.height, static_cast<int>(50 * sc.css));
        auto banner = ads.createBanner("unit-banner", size, AdPosition::Top);
        banner->setOnClicked([](const AdEventArgs&) {});
        banner->load();
        ASSERT_TRUE(EngineTest::runUntil(e, [&] { return !ads.bannerObjects().empty(); }));
        GameObject& root = *ads.bannerObjects().front();
        const float s = root.getComponent<ui::Canvas>()->scaleFactor();
        const Rect line = root.transform()
                              .findChild("Strip")
                              ->findChild("Headline")
                              ->gameObject()
                              .getComponent<ui::RectTransform>()
                              ->rect();
        ASSERT_EQ(ads.controls().size(), 1u);
        const Rect action = ads.controls()[0].zone;
        EXPECT_LE((line.x + line.width) * s, action.x - 4.0f);
        EXPECT_GE(line.width * s, 0.3f * static_cast<float>(sc.w)) << "room for the headline";
        EXPECT_LE(action.x + action.width, static_cast<float>(sc.w));
        EXPECT_LE(action.y + action.height, static_cast<float>(sc.h) + 0.5f);
        if (sc.touch) {
            EXPECT_GE(std::min(action.width, action.height), AD_CONTROL_MIN_CSS * sc.css - 0.5f);
        }
    }
}

}  // namespace
