// Every button a phone player can tap, on a 844 x 390 CSS-pixel phone at pixel ratio 3 with touch
// input: each zone at least a fingertip on its smaller side, apart from its neighbours, inside the
// screen's safe area. Each screen is the real one, shown one panel at a time. The advertisements' own
// controls count too: the menu banner's call to action among the menu's buttons, a card's × and call
// to action.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/GameScript.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/ui/TouchButton2.h"
#include "tests/engine/support/RunUntil.h"

using Alleycraft::TouchButton2;
using engine::GameObject;
using engine::Rect;

namespace {

constexpr float RATIO = 3.0f;
constexpr float FINGER = 48.0f * RATIO, GAP = 8.0f * RATIO;
// A notch on the left and a home bar below, as a landscape phone reports them (screen pixels).
constexpr Rect SAFE{47.0f * RATIO, 21.0f * RATIO, (844.0f - 2.0f * 47.0f) * RATIO, (390.0f - 21.0f) * RATIO};

struct Phone {
    std::filesystem::path folder;
    engine::HeadlessPlatform platform{static_cast<int>(844 * RATIO), static_cast<int>(390 * RATIO)};
    engine::Engine engine{platform};

    Phone() {
        folder =
            std::filesystem::temp_directory_path() / ("alleycraft-finger-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
        engine.settings().setInt("LOADINGNumber", 1);
        platform.setMobile(true);
        platform.setCssPixelScale(RATIO);
        platform.setSafeArea(SAFE);
        engine.input().setPointerMode(engine::PointerMode::Touch);
    }
    ~Phone() { std::filesystem::remove_all(folder); }

    // The advertising service, when the phone shows house ads (the menu's banner, cards).
    engine::HouseAdService* ads = nullptr;

    void showHouseAds() {
        engine::HouseAdOptions options = Alleycraft::houseAds(3);
        options.loadSeconds = 0.0f;
        ads = &engine::installAds<engine::HouseAdService>(engine, options);
        ads->setUnitIds(Alleycraft::adAccount());
    }

    struct Zone {
        std::string name;
        Rect rect;
    };
    // Every control a finger could reach now, after a frame has laid them out: the advertisements'
    // own (a card covers everything else), then the game's buttons that are active, enabled, and with
    // their centre on the screen.
    std::vector<Zone> tappable() {
        engine.runFrame();
        std::vector<Zone> out;
        if (ads)
            for (const auto& c : ads->controls()) out.push_back({c.name, c.zone});
        if (ads && ads->cardShowing()) return out;
        const float w = static_cast<float>(platform.screenWidth()), h = static_cast<float>(platform.screenHeight());
        for (const TouchButton2* b : engine.findObjectsOfType<TouchButton2>()) {
            if (!b->gameObject().activeInHierarchy() || !b->isActiveAndEnabled() || b->isDisabled()) continue;
            const auto c = b->zoneCentre();
            if (c.x > 0.0f && c.x <= w && c.y > 0.0f && c.y <= h)
                out.push_back({b->gameObject().name(), b->getTouchZone()});
        }
        return out;
    }
};

// Whether the controls of one screen are all finger-sized and apart; `screen` names it in failures.
void expectFingerSized(const std::vector<Phone::Zone>& buttons, const std::string& screen) {
    EXPECT_FALSE(buttons.empty()) << screen;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect a = buttons[i].rect;
        const std::string name = screen + " / " + buttons[i].name;
        EXPECT_GE(std::min(a.width, a.height), FINGER - 0.01f) << name << " " << a.width << " x " << a.height;
        EXPECT_GE(a.x, SAFE.x - 0.01f) << name;
        EXPECT_GE(a.y, SAFE.y - 0.01f) << name;
        EXPECT_LE(a.x + a.width, SAFE.x + SAFE.width + 0.01f) << name;
        EXPECT_LE(a.y + a.height, SAFE.y + SAFE.height + 0.01f) << name;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Rect b = buttons[j].rect;
            // The gap is the larger of the horizontal and vertical clearances (negative: overlap).
            const float dx = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
            const float dy = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
            EXPECT_GE(std::max(dx, dy), GAP - 0.01f) << name << " and " << buttons[j].name;
        }
    }
}

TEST(FingerSized, EveryScreenOnALandscapePhone) {
    {
        Phone p;
        Alleycraft::buildMainMenu(p.engine, 3, "practice");
        p.engine.runFrame();
        const std::vector<std::string> panels{"MainPanel",   "PlayOption", "OptionsPanel", "AlleyPanel",
                                              "ConfigPanel", "LobbyPanel", "StatsPanel"};
        for (const std::string& shown : panels) {
            bool found = false;
            for (GameObject* o : p.engine.objects()) {
                if (std::find(panels.begin(), panels.end(), o->name()) == panels.end()) continue;
                o->setActive(o->name() == shown);
                found = found || o->name() == shown;
            }
            ASSERT_TRUE(found) << shown;
            expectFingerSized(p.tappable(), "menu " + shown);
        }
    }
    {
        Phone p;
        Alleycraft::buildPracticeOverlay(p.engine);
        expectFingerSized(p.tappable(), "practice");
    }
    {
        Phone p;
        const Alleycraft::PauseControls pause = Alleycraft::buildPauseControls(p.engine);
        expectFingerSized(p.tappable(), "match");
        pause.panel->setActive(true);
        pause.pauseButton->setActive(false);
        expectFingerSized(p.tappable(), "pause panel");
    }
    {
        Phone p;
        p.engine.createObject("GameScript").addComponent<Alleycraft::GameScript>();
        Alleycraft::buildScoreSheet(p.engine);
        p.engine.runFrame();
        for (GameObject* o : p.engine.objects())
            if (o->name() == "GameoverPanel") o->setActive(true);
        expectFingerSized(p.tappable(), "results");
    }
    {
        // The menu under its banner, whose call to action is a button; then a card over it.
        Phone p;
        p.showHouseAds();
        Alleycraft::buildMainMenu(p.engine, 3, "practice");
        ASSERT_TRUE(EngineTest::runUntil(p.engine, [&] { return !p.ads->controls().empty(); }));
        for (const char* shown : {"MainPanel", "PlayOption"}) {
            for (GameObject* o : p.engine.objects())
                if (o->name() == "MainPanel" || o->name() == "PlayOption") o->setActive(o->name() == shown);
            expectFingerSized(p.tappable(), std::string("menu with its banner ") + shown);
        }
        auto card = p.ads->createInterstitial(Alleycraft::adAccount().interstitial);
        card->setOnClicked([](engine::Interstitial&, const engine::AdEventArgs&) {});
        card->load();
        ASSERT_TRUE(EngineTest::runUntil(p.engine, [&] { return card->isLoaded(); }));
        card->show();
        ASSERT_EQ(p.tappable().size(), 2u);  // its × and its call to action
        expectFingerSized(p.tappable(), "card");
    }
}

}  // namespace
