// The menu's words drawn in a real GL window (SDL's offscreen driver), where their length is the
// player's: the Stats panel on a landscape phone under touch, with its notch and home bar and the house
// ads' banner (the heading clear of the banner, every figure of a long history inside its box), and the
// Quick Game's line of choices on the desktop (inside its plate), and the results panel's record notice
// on the phone. Skipped only when no GL context can be made.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scenes/StatsPanelAsset.h"
#include "game/scoring/ResultsState.h"
#include "game/setup/ConnectEnabler.h"
#include "game/ui/StatsPanel.h"
#include "game/ui/TouchButton2.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Ten frames of 9 and a spare of the one pin left standing, and a 9 to end: every frame a
// single-pin spare left and converted.
Alleycraft::GameRecord singlePinSpares() {
    Alleycraft::GameRecord g;
    for (int f = 0; f < 10; ++f) {
        g.balls.push_back({f, 1, 9, false, "9", 1 << 6});
        g.balls.push_back({f, 2, 1, false, "/", 0});
        g.total += 19;
        g.frameTotals[static_cast<std::size_t>(f)] = g.total;
    }
    g.balls.push_back({9, 3, 9, false, "9", 1 << 6});
    return g;
}

// Where `o` is drawn, screen pixels from the bottom-left.
Rect onScreen(const GameObject& o) {
    const auto* rt = o.getComponent<ui::RectTransform>();
    const ui::Canvas* canvas = rt->canvas();
    const float s = canvas->scaleFactor();
    const Rect at = canvas->pixelRect();
    const Rect r = rt->rect();
    return {at.x + r.x * s, at.y + r.y * s, r.width * s, r.height * s};
}

// An offscreen window of `width` x `height` points, `insets` hidden (left, right, top, bottom).
std::unique_ptr<SdlPlatform> offscreenWindow(int width, int height, std::array<float, 4> insets, std::string& error) {
    SdlOptions o;
    o.width = width;
    o.height = height;
    o.allowInvisible = true;
    o.audio = false;
    o.msaaSamples = 0;
    o.fixedFrameDelta = 1.0 / 60.0;
    std::copy(insets.begin(), insets.end(), o.safeInsets);
    std::unique_ptr<SdlPlatform> window = SdlPlatform::create(o, error);
    if (window) window->setKeepLastFrame(true);
    return window;
}

// The brightest pixel of the last frame in the screen-pixel columns [x0, x1) and rows [y0, y1) from the
// bottom-left (0 to 255).
int brightestIn(const SdlPlatform& window, int x0, int x1, int y0, int y1) {
    const std::vector<std::uint8_t>& px = window.lastFrame();
    const int w = window.screenWidth(), h = window.screenHeight();
    int brightest = 0;
    for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y) {
            const std::uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + x) * 4];
            brightest = std::max(brightest, (p[0] + p[1] + p[2]) / 3);
        }
    return brightest;
}

// The lowest and highest rows from the bottom-left (-1 and -1 when none) where a pixel of the last frame
// in the columns [x0, x1) and rows [y0, y1) is one `inked` takes (red, green, blue).
template <class Inked>
std::pair<int, int> inkedRows(const SdlPlatform& window, int x0, int x1, int y0, int y1, Inked inked) {
    const std::vector<std::uint8_t>& px = window.lastFrame();
    const int w = window.screenWidth(), h = window.screenHeight();
    int lowest = -1, highest = -1;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
            const std::uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + x) * 4];
            if (!inked(p[0], p[1], p[2])) continue;
            if (lowest < 0) lowest = y;
            highest = y;
        }
    return {lowest, highest};
}

// Presses and lets go of the menu's button `id` with the mouse; false when it is not on screen.
bool click(Engine& engine, SdlPlatform& window, const char* id) {
    Alleycraft::TouchButton2* b = Alleycraft::TouchButton2::findOnScreen(engine, id);
    if (!b) return false;
    window.scripted().press(b->zoneCentre());
    window.scripted().nextFrame();
    window.scripted().release(b->zoneCentre());
    engine.run(20);
    return true;
}

TEST(StatsInAWindow, TheHeadingAndEveryFigureKeepTheirPlaceOnAPhone) {
    const fs::path folder = fs::temp_directory_path() / ("alleycraft-stats-window-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    // A landscape phone's notch and home bar.
    std::unique_ptr<SdlPlatform> window = offscreenWindow(844, 390, {47.0f, 47.0f, 0.0f, 21.0f}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    Log::setEchoToStderr(false);
    {
        Engine engine(*window);
        engine.setSettings(std::make_unique<Settings>(folder / "settings.json"));
        engine.settings().setInt("LOADINGNumber", 1);  // straight to the menu content
        engine.input().setPointerMode(PointerMode::Touch);
        Alleycraft::HistoryStore* store = Alleycraft::HistoryStore::install(engine, folder / "history.sqlite");
        ASSERT_NE(store, nullptr);
        // A long history: over a hundred single-pin spares, three figures on the longest line.
        for (int m = 0; m < 11; ++m) {
            Alleycraft::MatchRecord match;
            match.alley = 1;
            match.opponent = "solo";
            match.games = {singlePinSpares()};
            ASSERT_TRUE(store->save(match, error)) << error;
        }
        Alleycraft::registerGameContent(engine);
        Alleycraft::installAdvertising(engine, true);
        engine.loadScene(0);
        auto& ads = static_cast<HouseAdService&>(engine::ads(engine));
        for (int frame = 0; frame < 300 && ads.bannerObjects().empty(); ++frame) engine.run(1);
        ASSERT_FALSE(ads.bannerObjects().empty()) << "the menu's banner";
        Alleycraft::TouchButton2* stats = Alleycraft::TouchButton2::findOnScreen(engine, "Stats");
        ASSERT_NE(stats, nullptr);
        const Vec2 at = stats->zoneCentre();
        window->scripted().touch(0, at, TouchPhase::Began);
        window->scripted().nextFrame();
        window->scripted().touch(0, at, TouchPhase::Ended);
        engine.run(20);
        auto* panel = engine.findObjectOfType<Alleycraft::StatsPanel>();
        ASSERT_TRUE(panel && engine.find("StatsPanel"));
        ASSERT_NE(panel->figuresLabel->text.find("single-pin spares converted: 110"), std::string::npos)
            << panel->figuresLabel->text;

        // The heading's line, as tall as its letters are drawn, under the banner's strip.
        GameObject* heading = &engine.find("StatsPanel")->transform().findChild("Heading")->gameObject();
        const Rect line = onScreen(*heading);
        const float letters = heading->getComponent<ui::Text>()->fontSize *
                              engine.find("StatsPanel")->getComponent<ui::RectTransform>()->canvas()->scaleFactor();
        const Rect strip = onScreen(ads.bannerObjects().front()->transform().findChild("Strip")->gameObject());
        EXPECT_LE(line.y + line.height * 0.5f + letters * 0.5f, strip.y) << "the heading under the banner";

        // Nothing of the figures drawn in the gap between their box and the chart's.
        const Rect figures = onScreen(*engine.find("Figures"));
        const Rect chart = onScreen(*engine.find("Chart"));
        ASSERT_GT(chart.x - (figures.x + figures.width), 6.0f);
        EXPECT_LT(brightestIn(*window, static_cast<int>(figures.x + figures.width) + 2, static_cast<int>(chart.x) - 1,
                              static_cast<int>(figures.y) + 2, static_cast<int>(figures.y + figures.height) - 2),
                  80)
            << "a figure's letters beyond its box";
        Alleycraft::ConnectEnabler::K_CONNECT_MANAGER = nullptr;
    }
    Log::setEchoToStderr(true);
    fs::remove_all(folder);
}

// The Quick Game panel says every choice in force on one line; the longest choices (an alley's name,
// the computer's level, the window's own "Beautiful" graphics) stay inside its plate.
TEST(QuickGameInAWindow, TheLineOfChoicesStaysInsideItsPlate) {
    const fs::path folder = fs::temp_directory_path() / ("alleycraft-quick-window-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    std::unique_ptr<SdlPlatform> window = offscreenWindow(1280, 720, {0.0f, 0.0f, 0.0f, 0.0f}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    Log::setEchoToStderr(false);
    {
        Engine engine(*window);
        engine.setSettings(std::make_unique<Settings>(folder / "settings.json"));
        engine.settings().setInt("LOADINGNumber", 1);  // straight to the menu content
        engine.settings().setInt("Enemy", 1);          // against the computer, at medium
        engine.settings().setInt("AIDifficultyX", 1);
        Alleycraft::registerGameContent(engine);
        engine.loadScene(0);
        engine.run(5);
        ASSERT_TRUE(click(engine, *window, "SinglePlayer"));
        GameObject* summary = engine.find("Summary");
        ASSERT_TRUE(summary && summary->activeInHierarchy());
        const std::string said = summary->getComponentInChildren<ui::Text>()->text;
        ASSERT_NE(said.find("Player vs Computer (Medium)"), std::string::npos) << said;
        const Rect plate = onScreen(*summary);
        // Beside the plate's left and right edges, over its height: the backdrop alone.
        const int left = static_cast<int>(plate.x), right = static_cast<int>(plate.x + plate.width);
        const int y0 = static_cast<int>(plate.y) + 4, y1 = static_cast<int>(plate.y + plate.height) - 4;
        EXPECT_LT(brightestIn(*window, left - 24, left - 3, y0, y1), 80) << "letters left of the plate";
        EXPECT_LT(brightestIn(*window, right + 3, right + 24, y0, y1), 80) << "letters right of the plate";
        Alleycraft::ConnectEnabler::K_CONNECT_MANAGER = nullptr;
    }
    Log::setEchoToStderr(true);
    fs::remove_all(folder);
}

// The results panel of a match that set both records, on a landscape phone under touch with its notch
// and home bar: the notice's two gold lines are drawn at a size that reads there (not shrunk to one
// small line), and the lowest of its letters stays a gap above the fingertip buttons.
TEST(RecordNoticeInAWindow, BothRecordsReadOnAPhoneClearOfTheButtons) {
    std::string error;
    std::unique_ptr<SdlPlatform> window = offscreenWindow(844, 390, {47.0f, 47.0f, 0.0f, 21.0f}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    Log::setEchoToStderr(false);
    {
        Engine engine(*window);
        engine.input().setPointerMode(PointerMode::Touch);
        engine.createObject("Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        engine.createObject("GameScript").addComponent<Alleycraft::GameScript>();
        const Alleycraft::ScoreSheet sheet = Alleycraft::buildScoreSheet(engine);
        ui::Text& notice = Alleycraft::buildRecordNotice(*sheet.results->gameoverPanel);
        engine.run(1);
        sheet.results->gameoverPanel->setActive(true);
        notice.text = "New high game: 300!\nBest average yet: 300.0!";
        notice.gameObject().setActive(true);
        sheet.results->player1Label->text = "Player 1 :  300";
        sheet.results->player2Label->text = "Player 2 :  300";
        engine.run(2);

        // The gold letters' rows over the notice's rect (and a little beyond it, for any letter drawn out).
        const Rect at = onScreen(notice.gameObject());
        const auto [lowest, highest] =
            inkedRows(*window, static_cast<int>(at.x), static_cast<int>(at.x + at.width), static_cast<int>(at.y) - 20,
                      static_cast<int>(at.y + at.height) + 20,
                      [](int r, int g, int b) { return r > 150 && g > 100 && b < 110 && r > b + 60; });
        ASSERT_GE(highest, 0) << "no gold letters drawn";
        // Two lines of letters at 13 CSS px or more span twice that (a line's spacing and the tallest and
        // lowest letters); both records shrunk to fit one line came to about 10.
        EXPECT_GE(highest - lowest, 26) << lowest << " to " << highest;
        for (const Alleycraft::TouchButton2* b : Alleycraft::TouchButton2::allOnScreen(engine)) {
            const Rect z = b->getTouchZone();
            if (z.y > static_cast<float>(highest)) continue;  // above the notice: Best Ball
            EXPECT_GE(static_cast<float>(lowest) - (z.y + z.height), 8.0f) << b->gameObject().name();
        }
        // The Best Ball button, grown to a fingertip, stays clear of the second player's total under it.
        const Rect total = onScreen(sheet.results->player2Label->gameObject());
        // Rows count up from the bottom, as the zones do.
        const int totalTop = inkedRows(*window, static_cast<int>(total.x), static_cast<int>(total.x + total.width),
                                       static_cast<int>(total.y), static_cast<int>(total.y + total.height) + 3,
                                       [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; })
                                 .second;
        ASSERT_GE(totalTop, 0) << "no white letters in the second player's total";
        const Alleycraft::TouchButton2* best = Alleycraft::TouchButton2::findOnScreen(engine, "Best Ball");
        ASSERT_NE(best, nullptr);
        EXPECT_GE(best->getTouchZone().y - static_cast<float>(totalTop), 2.0f) << "Best Ball over the total";
        Alleycraft::ConnectEnabler::K_CONNECT_MANAGER = nullptr;
    }
    Log::setEchoToStderr(true);
}

}  // namespace

#endif
