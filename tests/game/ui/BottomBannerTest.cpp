// The banner advertisement of a screen, and the alley's layout around its band: the score sheet's
// marks and totals and the pause button stay below it on every screen shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/ui/BottomBanner.h"
#include "game/ui/TouchButton2.h"
#include "tests/engine/support/RunUntil.h"
#include "tests/support/TapButton.h"

using namespace engine;
using namespace Alleycraft;

namespace {

using EngineTest::runUntil;

TEST(BottomBanner, ShowsTheHouseBannerAtTheTopUntilPlaybtnOrTheScreenGoes) {
    HeadlessPlatform platform;
    Engine engine(platform);
    HouseAdOptions options = houseAds(2);
    options.loadSeconds = 0.01f;
    HouseAdService& service = installAds<HouseAdService>(engine, options);
    service.setUnitIds(adAccount());
    engine.addScene("screen", [](Engine& e) { e.createObject("BottomBanner").addComponent<BottomBanner>(); });
    engine.addScene("other", [](Engine&) {});

    engine.loadScene(0);
    engine.runFrame();
    BottomBanner* banner = engine.findObjectOfType<BottomBanner>();
    ASSERT_NE(banner->banner(), nullptr);
    ASSERT_TRUE(runUntil(engine, [&] { return !service.bannerObjects().empty(); }));
    std::vector<std::string> texts;
    for (auto* t : service.bannerObjects().front()->getComponentsInChildren<ui::Text>()) texts.push_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Alley 1: Maple Classic"), texts.end());

    banner->playbtn();
    engine.runFrame();
    EXPECT_EQ(banner->banner(), nullptr);
    EXPECT_TRUE(service.bannerObjects().empty());
    banner->playbtn();  // no banner: nothing happens

    engine.loadScene(0);  // a new screen requests its own banner; leaving it takes the banner along
    engine.runFrame();
    ASSERT_TRUE(runUntil(engine, [&] { return !service.bannerObjects().empty(); }));
    engine.loadScene(1);
    engine.runFrame();
    EXPECT_TRUE(service.bannerObjects().empty());
}

// The window is resized or the phone turned while the banner shows: the strip is given the new
// screen's size, so that under touch its call to action stays a fingertip and the strip keeps to its
// tenth (or that fingertip) of the new screen.
TEST(BottomBanner, GivesItsStripTheNewScreensSizeWhenTheScreenChanges) {
    HeadlessPlatform platform(1280, 720);
    platform.setCssPixelScale(1.0f);
    Engine engine(platform);
    engine.input().setPointerMode(PointerMode::Touch);
    HouseAdOptions options = houseAds(2);
    options.loadSeconds = 0.01f;
    HouseAdService& service = installAds<HouseAdService>(engine, options);
    service.setUnitIds(adAccount());
    engine.addScene("screen",
                    [](Engine& e) { e.createObject("BottomBanner").addComponent<BottomBanner>().followLinks = true; });
    engine.loadScene(0);
    engine.runFrame();
    ASSERT_TRUE(runUntil(engine, [&] { return !service.bannerObjects().empty(); }));
    for (auto [w, h] : {std::pair{844, 390}, std::pair{390, 844}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform.setScreenSize(w, h);
        platform.setSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
        engine.runFrames(2);
        ASSERT_EQ(service.bannerObjects().size(), 1u);
        GameObject& root = *service.bannerObjects().front();
        const float s = root.getComponent<ui::Canvas>()->scaleFactor();
        const Rect strip = root.transform().findChild("Strip")->gameObject().getComponent<ui::RectTransform>()->rect();
        const float tall = std::max(std::floor(static_cast<float>(h) * BANNER_BAND), AD_CONTROL_MIN_CSS + 2.0f);
        EXPECT_NEAR(strip.height * s, tall, 1.0f);
        EXPECT_NEAR(strip.width * s, static_cast<float>(w), 1.0f);
        ASSERT_EQ(service.controls().size(), 1u);
        const Rect action = service.controls()[0].zone;
        EXPECT_GE(std::min(action.width, action.height), AD_CONTROL_MIN_CSS - 0.5f);
        EXPECT_LE(action.x + action.width, static_cast<float>(w));
    }
}

TEST(BottomBanner, WaitsForTheLoadingScreenToGo) {
    HeadlessPlatform platform;
    Engine engine(platform);
    HouseAdService& service = installAds<HouseAdService>(engine, houseAds(2));
    service.setUnitIds(adAccount());
    GameObject* loading = nullptr;
    engine.addScene("screen", [&loading](Engine& e) {
        loading = &e.createObject("LoadingCanvas");
        e.createObject("BottomBanner").addComponent<BottomBanner>().holdWhileShown = loading;
    });
    engine.loadScene(0);
    engine.runFrames(5);
    BottomBanner* banner = engine.findObjectOfType<BottomBanner>();
    EXPECT_EQ(banner->banner(), nullptr);
    loading->setActive(false);
    engine.runFrame();
    EXPECT_NE(banner->banner(), nullptr);
}

// The main menu's own loading screen holds its banner back until Enter takes the player to the menu.
TEST(BottomBanner, TheMenusBannerWaitsForItsLoadingScreen) {
    HeadlessPlatform platform;
    Engine engine(platform);
    HouseAdService& service = installAds<HouseAdService>(engine, houseAds(2));
    service.setUnitIds(adAccount());
    registerGameContent(engine);
    engine.loadScene("mainMenu");
    engine.runFrames(240);  // past the loading steps and a banner's load delay
    ASSERT_NE(TouchButton2::findOnScreen(engine, "Enter"), nullptr);
    EXPECT_TRUE(service.bannerObjects().empty());
    ASSERT_TRUE(TestSupport::tapButton(engine, platform, "Enter"));
    EXPECT_TRUE(runUntil(engine, [&] { return !service.bannerObjects().empty(); }));
}

TEST(BottomBanner, TheAlleyKeepsTheSheetsNumbersAndThePauseButtonOutOfTheBannerBand) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HeadlessPlatform platform(w, h);
        Engine engine(platform);
        registerGameContent(engine);
        engine.loadScene(1);
        engine.runFrames(2);
        ASSERT_NE(engine.findObjectOfType<BottomBanner>(), nullptr);
        const float bandBottom = static_cast<float>(h) * (1.0f - BANNER_BAND);

        // The sheet where it rests in view, and whose turn it is with the running totals.
        int labels = 0;
        for (const char* name : {"Scoreboard", "TurnIndicator"}) {
            GameObject* o = engine.find(name);
            ASSERT_NE(o, nullptr) << name;
            if (std::string(name) == "Scoreboard")
                o->getComponent<ui::RectTransform>()->anchoredPosition = {0.0f, 0.0f};
            const float scale = o->getComponent<ui::RectTransform>()->canvas()->scaleFactor();
            for (ui::Text* t : o->getComponentsInChildren<ui::Text>(true)) {
                const Rect r = t->getComponent<ui::RectTransform>()->rect();
                EXPECT_LE((r.y + r.height) * scale, bandBottom + 0.5f) << t->gameObject().name();
                ++labels;
            }
        }
        EXPECT_GT(labels, 30);

        const Rect pause = engine.find("Startpause")->getComponent<TouchButton2>()->getTouchZone();
        EXPECT_LE(pause.y + pause.height, bandBottom);
        EXPECT_GE(pause.x, 0.0f);
        EXPECT_LE(pause.x + pause.width, static_cast<float>(w));
    }
}

}  // namespace
