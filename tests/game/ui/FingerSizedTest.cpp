// Every button a phone player can tap, on landscape phones' screens with touch input (844 x 390 CSS
// pixels at pixel ratio 3 with a notch, a 16:9 667 x 375, a 20:9 800 x 360 with a notch): each zone
// at least a fingertip on its smaller side, apart from its neighbours, inside the screen's safe area,
// and clear of its menu panel's heading.
// Each screen is the real one, shown one panel at a time. The advertisements' own controls count too:
// the menu banner's call to action among the menu's buttons, a card's × and call to action. (Held
// upright, the page covers the game with its "turn your phone" card: the browser test checks that.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scenes/StatsPanelAsset.h"
#include "game/scoring/ResultsState.h"
#include "game/ui/PassCard.h"
#include "game/ui/TouchButton2.h"
#include "tests/engine/support/RunUntil.h"

using Alleycraft::TouchButton2;
using engine::GameObject;
using engine::Rect;

namespace {

// A phone's screen in CSS pixels, its pixel ratio and its safe area's insets (CSS pixels).
struct Screen {
    const char* name;
    float width, height, ratio;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

    float finger() const { return 48.0f * ratio; }
    float gap() const { return 8.0f * ratio; }
    // Screen pixels from the bottom-left corner.
    Rect safe() const {
        return {left * ratio, bottom * ratio, (width - left - right) * ratio, (height - top - bottom) * ratio};
    }
};

// A notch on the left and a home bar below, as a landscape phone reports them (both sides keep the
// notch's inset, since the phone may be turned either way).
const Screen PHONES[] = {
    {"844x390", 844.0f, 390.0f, 3.0f, 47.0f, 47.0f, 0.0f, 21.0f},
    {"667x375", 667.0f, 375.0f, 2.0f},
    {"800x360", 800.0f, 360.0f, 3.0f, 32.0f, 32.0f, 0.0f, 16.0f},
};

struct Phone {
    const Screen& screen;
    std::filesystem::path folder;
    engine::HeadlessPlatform platform{static_cast<int>(screen.width * screen.ratio),
                                      static_cast<int>(screen.height* screen.ratio)};
    engine::Engine engine{platform};

    explicit Phone(const Screen& s) : screen(s) {
        folder = std::filesystem::temp_directory_path() / ("alleycraft-finger-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
        engine.settings().setInt("LOADINGNumber", 1);
        platform.setMobile(true);
        platform.setCssPixelScale(screen.ratio);
        platform.setSafeArea(screen.safe());
        engine.input().setPointerMode(engine::PointerMode::Touch);
    }
    ~Phone() { std::filesystem::remove_all(folder); }

    // Every button a finger could reach now, after a frame has laid them out: active, enabled, and
    // with its centre on the screen.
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
    // own (a card covers everything else), then the game's buttons on the screen.
    std::vector<Zone> tappable() {
        engine.runFrame();
        std::vector<Zone> out;
        if (ads)
            for (const auto& c : ads->controls()) out.push_back({c.name, c.zone});
        if (ads && ads->cardShowing()) return out;
        for (const TouchButton2* b : TouchButton2::allOnScreen(engine))
            out.push_back({b->gameObject().name(), b->getTouchZone()});
        return out;
    }

    // Whether the buttons of one screen are all finger-sized and apart; `what` names it in failures.
    void expectFingerSized(const std::string& what) {
        const std::vector<Zone> buttons = tappable();
        const Rect SAFE = screen.safe();
        const float FINGER = screen.finger(), GAP = screen.gap();
        EXPECT_FALSE(buttons.empty()) << what;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Rect a = buttons[i].rect;
            const std::string name = std::string(screen.name) + " " + what + " / " + buttons[i].name;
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
};

// The line (or lines) `child` of `panel` (each line's letters as tall as its size, the lines DejaVu
// Sans's 1.17 sizes apart, placed in the rect by its alignment) keeps `room` screen pixels clear of
// every button a finger could reach there: the touch rows and zones grow towards it.
void expectLineClear(Phone& p, const GameObject& panel, const char* child, float room) {
    const engine::Transform* found = panel.transform().findChild(child);
    if (!found) return;
    const auto* rt = found->gameObject().getComponent<engine::ui::RectTransform>();
    const auto* text = found->gameObject().getComponent<engine::ui::Text>();
    ASSERT_TRUE(rt && text);
    const float s = rt->canvas()->scaleFactor();
    const Rect at = rt->canvas()->pixelRect(), r = rt->rect();
    const float lines = 1.0f + static_cast<float>(std::count(text->text.begin(), text->text.end(), '\n'));
    const float tall = (text->fontSize + (lines - 1.0f) * 1.17f * text->fontSize) * s;
    const float rectTop = at.y + (r.y + r.height) * s, rectBottom = at.y + r.y * s;
    const int row = static_cast<int>(text->alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float top = row == 0 ? rectTop : row == 2 ? rectBottom + tall : (rectTop + rectBottom + tall) * 0.5f;
    const float bottom = top - tall;
    for (const Phone::Zone& z : p.tappable()) {
        const bool under = z.rect.y + z.rect.height <= bottom - room;
        const bool over = z.rect.y >= top + room;
        EXPECT_TRUE(under || over) << p.screen.name << " " << panel.name() << ": its " << child << " (" << bottom
                                   << " to " << top << " px) and " << z.name << " (" << z.rect.y << " to "
                                   << z.rect.y + z.rect.height << ")";
    }
}

void expectHeadingClear(Phone& p, const GameObject& panel) { expectLineClear(p, panel, "Heading", 2.0f); }

class FingerSized : public ::testing::TestWithParam<Screen> {};

TEST_P(FingerSized, EveryScreenOnALandscapePhone) {
    const Screen& screen = GetParam();
    {
        Phone p(screen);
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
            p.expectFingerSized("menu " + shown);
            expectHeadingClear(p, *p.engine.find(shown));
        }
    }
    {
        Phone p(screen);
        Alleycraft::buildPracticeOverlay(p.engine);
        p.expectFingerSized("practice");
    }
    {
        Phone p(screen);
        const Alleycraft::PauseControls pause = Alleycraft::buildPauseControls(p.engine);
        Alleycraft::buildScoreSheet(p.engine);
        p.expectFingerSized("match");
        pause.panel->setActive(true);
        pause.pauseButton->setActive(false);
        p.expectFingerSized("pause panel");
    }
    {
        Phone p(screen);
        p.engine.createObject("GameScript").addComponent<Alleycraft::GameScript>();
        const Alleycraft::ScoreSheet sheet = Alleycraft::buildScoreSheet(p.engine);
        engine::ui::Text& notice = Alleycraft::buildRecordNotice(*sheet.results->gameoverPanel);
        p.engine.runFrame();
        for (GameObject* o : p.engine.objects())
            if (o->name() == "GameoverPanel") o->setActive(true);
        p.expectFingerSized("results");
        // A match against the computer that set both records: the gold line and the computer's name
        // have a gap's room above the fingertip buttons, and their rects keep apart.
        notice.text = "New high game: 300!\nBest average yet: 300.0!";
        notice.gameObject().setActive(true);
        sheet.results->player2Caption->text = "Computer";
        sheet.results->player2Caption->gameObject().setActive(true);
        const GameObject& panel = *sheet.results->gameoverPanel;
        expectLineClear(p, panel, "RecordNotice", screen.gap());
        expectLineClear(p, panel, "Player2Name", screen.gap());
        const Rect line = notice.getComponent<engine::ui::RectTransform>()->rect();
        const Rect name = sheet.results->player2Caption->getComponent<engine::ui::RectTransform>()->rect();
        EXPECT_LE(line.x + line.width, name.x) << screen.name;
    }
    {
        // The hand-over card between two players: the whole safe area is its button.
        Phone p(screen);
        Alleycraft::PassCard& pass = Alleycraft::buildPassCard(p.engine);
        pass.card->setActive(true);
        p.expectFingerSized("pass card");
        const Rect z = TouchButton2::findOnScreen(p.engine, "PassReady")->getTouchZone();
        EXPECT_FLOAT_EQ(z.width, screen.safe().width);
        EXPECT_FLOAT_EQ(z.height, screen.safe().height);
    }
    {
        // The menu under its banner, whose call to action is a button; then a card over it.
        Phone p(screen);
        p.showHouseAds();
        Alleycraft::buildMainMenu(p.engine, 3, "practice");
        ASSERT_TRUE(EngineTest::runUntil(p.engine, [&] { return !p.ads->controls().empty(); }));
        for (const char* shown : {"MainPanel", "PlayOption"}) {
            for (GameObject* o : p.engine.objects())
                if (o->name() == "MainPanel" || o->name() == "PlayOption") o->setActive(o->name() == shown);
            p.expectFingerSized(std::string("menu with its banner ") + shown);
        }
        auto card = p.ads->createInterstitial(Alleycraft::adAccount().interstitial);
        card->setOnClicked([](engine::Interstitial&, const engine::AdEventArgs&) {});
        card->load();
        ASSERT_TRUE(EngineTest::runUntil(p.engine, [&] { return card->isLoaded(); }));
        card->show();
        ASSERT_EQ(p.tappable().size(), 2u);  // its × and its call to action
        p.expectFingerSized("card");
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, FingerSized, ::testing::ValuesIn(PHONES),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
