#include "game/scenes/ScoreSheetAsset.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scoring/FadeOutTexture.h"
#include "game/scoring/ResultsState.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "game/scoring/TitleCard.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;
using layout::box;
using layout::centred;
using layout::INK;
using layout::label;
using palette::WHITE;

constexpr int SORTING_ORDER = 10;  // above the lane's world-space overlays, below the pause panel

// The sheet, canvas units.
constexpr float SHEET_WIDTH = 1800.0f, SHEET_HEIGHT = 230.0f;
constexpr float CAPTION_WIDTH = 200.0f;
constexpr float FRAME_WIDTH = 150.0f, TENTH_WIDTH = 250.0f;  // 200 + 9 x 150 + 250 = 1800
constexpr float HEADER_HEIGHT = 44.0f, MARK_HEIGHT = 76.0f;  // the totals take the rest

constexpr Color PAPER{0.97f, 0.97f, 0.94f, 0.94f};
constexpr Color HEADER{0.16f, 0.24f, 0.45f, 1.0f};
constexpr Color BANNER = palette::withAlpha(palette::BANNER_NAVY, 0.92f);
constexpr Color PANEL = palette::PANEL_NAVY;  // opaque: the banner sits under it

// A child laid out from the parent's top-left corner: `x`, `y` down from it, canvas units.
RectTransform& fromTopLeft(GameObject& o, float x, float y, float w, float h) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
    rt.anchoredPosition = {x, -y};
    rt.sizeDelta = {w, h};
    return rt;
}

// A child covering the band between the fractions `bottom` and `top` of the parent's height.
RectTransform& band(GameObject& o, float bottom, float top) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {0.0f, bottom};
    rt.anchorMax = {1.0f, top};
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

std::string numbered(const char* prefix, int n, const char* suffix = "") {
    std::string s(prefix);
    s += std::to_string(n);
    s += suffix;
    return s;
}

// One frame of the sheet: its number, `balls` mark boxes "f<n>t<b>", and the running total "f<n>s".
void buildFrame(GameObject& sheet, int n, float x, float width, int balls) {
    GameObject& cell = sheet.createChild(numbered("Frame", n));
    fromTopLeft(cell, x, 0.0f, width, SHEET_HEIGHT);
    box(cell, {0, 0, 0, 0}, 2.0f);

    GameObject& header = cell.createChild(numbered("Frame", n, "Number"));
    fromTopLeft(header, 0.0f, 0.0f, width, HEADER_HEIGHT);
    box(header, HEADER);
    label(header, std::to_string(n), 30.0f, WHITE);

    const float boxWidth = width / static_cast<float>(balls);
    for (int b = 1; b <= balls; ++b) {
        GameObject& mark = cell.createChild(markLabelName(n, b));
        fromTopLeft(mark, boxWidth * static_cast<float>(b - 1), HEADER_HEIGHT, boxWidth, MARK_HEIGHT);
        box(mark, {0, 0, 0, 0}, 2.0f);
        label(mark, "", 52.0f, INK);
    }

    GameObject& total = cell.createChild(totalLabelName(n));
    fromTopLeft(total, 0.0f, HEADER_HEIGHT + MARK_HEIGHT, width, SHEET_HEIGHT - HEADER_HEIGHT - MARK_HEIGHT);
    label(total, "", 60.0f, INK);
}

// A results button at (x, y) canvas units from the screen's centre, 400 x 110, placed as the
// touch button's fractions of the 1920 x 1080 layout (the button lays its rect over its zone).
GameObject& buildButton(GameObject& parent, const char* id, float x, float y) {
    GameObject& button = layout::touchButton(parent, id, {0.5f + x / 1920.0f, 0.5f + y / 1080.0f},
                                             {400.0f / 1920.0f, 110.0f / 1080.0f}, palette::BUTTON_BLUE);
    layout::caption(button, id, 52.0f);
    return button;
}

}  // namespace

ScoreSheet buildScoreSheet(engine::Engine& engine) {
    ScoreSheet out;
    GameObject& root = engine.createObject("ScoreCanvas");
    out.canvas = &root.addComponent<engine::ui::Canvas>();
    out.canvas->sortingOrder = SORTING_ORDER;
    out.canvas->keepAspect = true;  // whole inside the 16:9 picture on any window
    root.addComponent<RectTransform>();

    // The sheet rests centred in the top band, under the banner advertisement's strip; hidden, it
    // sits 2000 units higher.
    GameObject& sheetArea = root.createChild("SheetArea");
    band(sheetArea, 0.76f - engine::BANNER_BAND, 1.0f - engine::BANNER_BAND);
    GameObject& sheet = sheetArea.createChild("Scoreboard");
    centred(sheet, 0.0f, 0.0f, SHEET_WIDTH, SHEET_HEIGHT);
    auto& sheetGroup = sheet.addComponent<engine::ui::CanvasGroup>();
    box(sheet, PAPER, 3.0f);
    GameObject& caption = sheet.createChild("Player");
    fromTopLeft(caption, 20.0f, 0.0f, CAPTION_WIDTH - 20.0f, SHEET_HEIGHT);
    auto& captionText = label(caption, "Player 1", 44.0f, INK, TextAlign::MiddleLeft);
    for (int n = 1; n <= 9; ++n)
        buildFrame(sheet, n, CAPTION_WIDTH + FRAME_WIDTH * static_cast<float>(n - 1), FRAME_WIDTH, 2);
    buildFrame(sheet, 10, CAPTION_WIDTH + FRAME_WIDTH * 9.0f, TENTH_WIDTH, 3);

    // The banner rests in the lower middle of the screen and comes in from 1200 units below.
    GameObject& bannerArea = root.createChild("BannerArea");
    band(bannerArea, 0.28f, 0.56f);
    GameObject& banner = bannerArea.createChild("TitleCard");
    centred(banner, 0.0f, 0.0f, 1100.0f, 180.0f);
    auto& bannerGroup = banner.addComponent<engine::ui::CanvasGroup>();
    bannerGroup.alpha = 0.0f;
    box(banner, BANNER, 4.0f);
    GameObject& bannerText = banner.createChild("TitleText");
    band(bannerText, 0.0f, 1.0f);
    auto& titleText = label(bannerText, "", 100.0f, WHITE);

    // The results controller stays active; only its panel is hidden and shown.
    GameObject& results = root.createChild("Results");
    band(results, 0.0f, 1.0f);
    GameObject& panel = results.createChild("GameoverPanel");
    centred(panel, 0.0f, -80.0f, 1100.0f, 660.0f);  // clear of the sheet above it
    box(panel, PANEL, 4.0f);
    GameObject& winner = panel.createChild("Winner");
    centred(winner, 0.0f, 200.0f, 1000.0f, 140.0f);
    auto& winnerText = label(winner, "", 110.0f, WHITE);
    GameObject& first = panel.createChild("Player1Total");
    centred(first, 0.0f, 70.0f, 900.0f, 90.0f);
    auto& firstText = label(first, "", 64.0f, WHITE);
    GameObject& second = panel.createChild("Player2Total");
    centred(second, 0.0f, -40.0f, 900.0f, 90.0f);
    auto& secondText = label(second, "", 64.0f, WHITE);
    GameObject& secondName = panel.createChild("Player2Name");
    centred(secondName, 0.0f, -98.0f, 900.0f, 46.0f);
    auto& secondNameText = label(secondName, "", 40.0f, Color{1.0f, 0.80f, 0.30f, 1.0f});
    buildButton(panel, "Restart", -240.0f, -290.0f);
    buildButton(panel, "Main Menu", 240.0f, -290.0f);

    GameObject& fades = root.createChild("Fades");
    out.fades = &fades.addComponent<FadeOutTexture>();

    // Behaviours last: outside a scene build they wake at once and look for their labels.
    out.scoreboard = &sheet.addComponent<Scoreboard>();
    out.scoreboard->canvasGroup = &sheetGroup;
    out.scoreboard->rectTransform = sheet.getComponent<RectTransform>();
    out.scoreboard->playerLabel = &captionText;
    out.titleCard = &banner.addComponent<TitleCard>();
    out.titleCard->canvasGroup = &bannerGroup;
    out.titleCard->rectTransform = banner.getComponent<RectTransform>();
    out.titleCard->label = &titleText;
    out.results = &results.addComponent<ResultsState>();
    out.results->gameoverPanel = &panel;
    out.results->player1Label = &firstText;
    out.results->player2Label = &secondText;
    out.results->winnerLabel = &winnerText;
    out.results->player2Caption = &secondNameText;
    return out;
}

}  // namespace Alleycraft
