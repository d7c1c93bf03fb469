#include "game/scenes/ScoreSheetAsset.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scoring/FadeOutTexture.h"
#include "game/scoring/FullSheet.h"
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
constexpr float SHEET_WIDTH = 1700.0f, SHEET_HEIGHT = 230.0f;
constexpr float CAPTION_WIDTH = 180.0f;
constexpr float FRAME_WIDTH = 142.0f, TENTH_WIDTH = 242.0f;  // 180 + 9 x 142 + 242 = 1700
// 40 units from the left edge: the pause button at the right stays clear of every row.
constexpr float SHEET_X = 40.0f + SHEET_WIDTH * 0.5f - 960.0f;
// The sheets' bands end short of the right edge so that a sheet centred in them sits at SHEET_X: the
// one-row sheet is put back at its band's centre each time it is shown.
constexpr float SHEET_BAND_RIGHT = 1.0f + 2.0f * SHEET_X / 1920.0f;
constexpr float HEADER_HEIGHT = 44.0f, MARK_HEIGHT = 76.0f;  // the totals take the rest
// The one-row sheet rests centred in the band under the advertisement; the whole sheet starts at
// that row's top and adds a row below it for each further player.
constexpr float SHEET_BAND = 0.24f * 1080.0f;
constexpr float FULL_SHEET_TOP = (SHEET_BAND - SHEET_HEIGHT) * 0.5f;
constexpr float ROW_GAP = 10.0f;
constexpr float FULL_SHEET_HEIGHT = 2.0f * SHEET_HEIGHT + ROW_GAP;

constexpr float RESULTS_Y = -300.0f;   // the results panel's buttons' reference, from the screen's centre
constexpr float RESULTS_RISE = 30.0f;  // the panel's verdict and totals, that much higher above it
// The totals' row, from the panel's centre less the rise, and its letters: low and small enough that
// the Best Ball button beside the verdict, grown on a phone to a fingertip (about 133 units at
// 844 x 390), ends above them, and their descenders stay clear of the record notice under them.
constexpr float TOTALS_ROW = 47.0f;
constexpr float TOTALS_SIZE = 52.0f;

constexpr Color PAPER{0.97f, 0.97f, 0.94f, 1.0f};  // opaque: readable over every alley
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

// A sheet's row: the caption "Player" and the ten frames, laid from the row's top-left corner.
engine::ui::Text& buildRow(GameObject& row) {
    GameObject& caption = row.createChild("Player");
    fromTopLeft(caption, 20.0f, 0.0f, CAPTION_WIDTH - 20.0f, SHEET_HEIGHT);
    auto& captionText = label(caption, "Player 1", 30.0f, INK, TextAlign::MiddleLeft);
    for (int n = 1; n <= 9; ++n)
        buildFrame(row, n, CAPTION_WIDTH + FRAME_WIDTH * static_cast<float>(n - 1), FRAME_WIDTH, 2);
    buildFrame(row, 10, CAPTION_WIDTH + FRAME_WIDTH * 9.0f, TENTH_WIDTH, 3);
    return captionText;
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
    out.canvas = &layout::screenCanvas(engine, "ScoreCanvas", SORTING_ORDER);
    GameObject& root = out.canvas->gameObject();

    // The sheets keep to the screen's left edge just under the banner advertisement's band (a share of
    // the screen's height), the title banner and the results to its middle.
    GameObject& topLeft = layout::frame(root, "SheetFrame", layout::UNDER_THE_BAND);
    GameObject& middle = layout::frame(root, "MiddleFrame");

    // The sheet rests centred in the top band, under the banner advertisement's strip; hidden, it
    // sits 2000 units higher.
    GameObject& sheetArea = topLeft.createChild("SheetArea");
    band(sheetArea, 0.76f - engine::BANNER_BAND, 1.0f - engine::BANNER_BAND).anchorMax.x = SHEET_BAND_RIGHT;
    GameObject& sheet = sheetArea.createChild("Scoreboard");
    centred(sheet, 0.0f, 0.0f, SHEET_WIDTH, SHEET_HEIGHT);
    auto& sheetGroup = sheet.addComponent<engine::ui::CanvasGroup>();
    box(sheet, PAPER, 3.0f);
    auto& captionText = buildRow(sheet);

    // Every player's row, over the one-row sheet: its first row lies exactly where that sheet rests.
    GameObject& fullArea = topLeft.createChild("FullSheetArea");
    band(fullArea, 0.0f, 1.0f - engine::BANNER_BAND).anchorMax.x = SHEET_BAND_RIGHT;
    GameObject& full = fullArea.createChild("FullSheet");
    auto& fullRect = full.addComponent<RectTransform>();
    fullRect.anchorMin = fullRect.anchorMax = fullRect.pivot = {0.5f, 1.0f};
    fullRect.anchoredPosition = {0.0f, -FULL_SHEET_TOP};
    fullRect.sizeDelta = {SHEET_WIDTH, FULL_SHEET_HEIGHT};
    auto& fullGroup = full.addComponent<engine::ui::CanvasGroup>();
    box(full, PAPER, 3.0f);
    std::vector<GameObject*> rows;
    for (int p = 0; p < Scoreboard::MAX_PLAYERS; ++p) {
        GameObject& row = full.createChild(numbered("Row", p + 1));
        fromTopLeft(row, 0.0f, static_cast<float>(p) * (SHEET_HEIGHT + ROW_GAP), SHEET_WIDTH, SHEET_HEIGHT);
        buildRow(row);
        rows.push_back(&row);
    }
    // A tap on the sheet's band (clear of the pause button at the right) shows every row.
    GameObject& toggle = topLeft.createChild("SheetToggle");
    toggle.addComponent<RectTransform>();
    TouchButton2::place(toggle, {0.45f, 0.76f}, {0.9f, 0.28f});
    toggle.addComponent<TouchButton2>().anchor = layout::UNDER_THE_BAND;

    // The banner rests in the lower middle of the screen and comes in from 1200 units below.
    GameObject& bannerArea = middle.createChild("BannerArea");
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
    GameObject& results = middle.createChild("Results");
    band(results, 0.0f, 1.0f);
    // Under the whole sheet, which stays in view above it with every row.
    // Its bottom RESULTS_Y - 210 units from the screen's centre, level with the buttons that leave; the
    // verdict and the totals rows stand RESULTS_RISE higher than that height alone would put them, for
    // the record notice's two lines under the totals.
    GameObject& panel = results.createChild("GameoverPanel");
    centred(panel, 0.0f, RESULTS_Y + RESULTS_RISE * 0.5f, 1300.0f, 420.0f + RESULTS_RISE);
    box(panel, PANEL, 4.0f);
    // Rows from the top: the verdict (the Best Ball button at its right), the totals, then the record
    // notice at the left with the second player's name under their total beside its first line, the
    // buttons that leave. The notice and the name keep to the panel's bottom edge: a phone grows the
    // buttons there to a fingertip and lifts them off its home bar.
    const float rowsY = RESULTS_RISE * 0.5f;  // the upper rows, from the panel's centre
    GameObject& winner = panel.createChild("Winner");
    centred(winner, -150.0f, 140.0f + rowsY, 900.0f, 110.0f);
    auto& winnerText = label(winner, "", 96.0f, WHITE);
    GameObject& first = panel.createChild("Player1Total");
    centred(first, -320.0f, TOTALS_ROW + rowsY, 600.0f, 70.0f);
    auto& firstText = label(first, "", TOTALS_SIZE, WHITE);
    GameObject& second = panel.createChild("Player2Total");
    centred(second, 320.0f, TOTALS_ROW + rowsY, 600.0f, 70.0f);
    auto& secondText = label(second, "", TOTALS_SIZE, WHITE);
    GameObject& secondName = panel.createChild("Player2Name");
    centred(secondName, 320.0f, RESULTS_NAME_ROW, 260.0f, 40.0f);
    secondName.getComponent<RectTransform>()->anchorMin =
        secondName.getComponent<RectTransform>()->anchorMax = {0.5f, 0.0f};
    auto& secondNameText = label(secondName, "", 36.0f, Color{1.0f, 0.80f, 0.30f, 1.0f});
    // Both buttons end the match: under touch they stand as far apart as the pause panel's columns
    // (160 units, about 58 CSS pixels on a landscape phone), so a finger meant for one misses the other.
    const float apart = engine.input().pointerMode() == engine::PointerMode::Touch ? 280.0f : 240.0f;
    buildButton(panel, "Restart", -apart, RESULTS_Y - 140.0f);
    buildButton(panel, "Main Menu", apart, RESULTS_Y - 140.0f);
    // Away from the two that leave the match: watching again is no step to take by mistake.
    GameObject& bestBall = layout::touchButton(
        panel, "Best Ball", {0.5f + 470.0f / 1920.0f, 0.5f + (RESULTS_Y + RESULTS_RISE + 143.0f) / 1080.0f},
        {320.0f / 1920.0f, 110.0f / 1080.0f}, palette::BUTTON_BLUE);
    layout::caption(bestBall, "Best Ball", 48.0f);
    out.bestBallButton = &bestBall;

    GameObject& fades = root.createChild("Fades");
    out.fades = &fades.addComponent<FadeOutTexture>();

    // Behaviours last: outside a scene build they wake at once and look for their labels.
    out.scoreboard = &sheet.addComponent<Scoreboard>();
    out.scoreboard->canvasGroup = &sheetGroup;
    out.scoreboard->rectTransform = sheet.getComponent<RectTransform>();
    out.scoreboard->playerLabel = &captionText;
    out.fullSheet = &full.addComponent<FullSheet>();
    out.fullSheet->canvasGroup = &fullGroup;
    out.fullSheet->rows = rows;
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
