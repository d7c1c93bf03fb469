#include "game/scenes/StatsPanelAsset.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/ui/StatsPanel.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

namespace {

// The results panel's record notice: its letters' size, and its rect's height (room for two of DejaVu
// Sans's lines, 1.17 sizes each, with a little to spare, or the text would shrink to fit) and top,
// units above the panel's bottom edge, the first line's baseline level with the second player's name's.
// The letters keep to the top of the rect; the rest of it is their descent's room.
constexpr float RECORD_SIZE = 38.0f;
constexpr float RECORD_HEIGHT = RECORD_SIZE * 2.45f;
constexpr float RECORD_TOP = RESULTS_NAME_ROW + 22.8f;

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

using palette::WHITE;

constexpr Color BACKDROP = palette::MENU_BACKDROP;
constexpr Color PLATE = palette::MENU_PLATE;
constexpr Color EDGE = palette::MENU_LINE;
constexpr Color GRID{0.30f, 0.36f, 0.52f, 1.0f};
constexpr Color PALE = palette::MENU_PALE_TEXT;
constexpr Color BLUE = palette::BUTTON_BLUE;
constexpr Color GREY = palette::BUTTON_GREY;

// The part of the parent rect from (x0, y0) to (x1, y1), fractions of it.
RectTransform& region(GameObject& o, float x0, float y0, float x1, float y1) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {x0, y0};
    rt.anchorMax = {x1, y1};
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

GameObject& boxed(GameObject& parent, const char* name, float x0, float y0, float x1, float y1, Color fill,
                  float outline) {
    GameObject& o = parent.createChild(name);
    region(o, x0, y0, x1, y1);
    auto& img = o.addComponent<Image>(fill);
    img.outlineWidth = outline;
    img.outlineColor = EDGE;
    return o;
}

Text& label(GameObject& parent, const char* name, std::string s, float size, Color color, float x0, float y0, float x1,
            float y1, TextAlign align = TextAlign::MiddleCenter) {
    GameObject& o = parent.createChild(name);
    region(o, x0, y0, x1, y1);
    auto& t = o.addComponent<Text>(std::move(s), size, align);
    t.color = color;
    return t;
}

// A touch button named `id` (fractions of the 16:9 layout, like the menu's other buttons, following the
// canvas's edges `anchor` names); returns its caption.
Text& button(GameObject& parent, const char* id, const char* caption, Vec2 centre, Vec2 size, Color color,
             Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& b = layout::touchButton(parent, id, centre, size, color, 4.0f, palette::MENU_BUTTON_EDGE);
    layout::anchored(b, anchor);
    return layout::caption(b, caption, 56.0f);
}

}  // namespace

void buildStatsPanel(GameObject& content, GameObject& mainPanel, int alleys) {
    // In the top-right corner, as Quit is in the top-left one.
    button(mainPanel, "Stats", "Stats", {0.88f, layout::menuCornerY(mainPanel.engine())}, {0.16f, 0.08f}, BLUE,
           {1.0f, 1.0f});

    GameObject& panel = content.createChild("StatsPanel");
    region(panel, 0.0f, 0.0f, 1.0f, 1.0f);
    panel.addComponent<Image>(BACKDROP);
    panel.setActive(false);
    auto& stats = content.addComponent<StatsPanel>();
    stats.statsPanel = &panel;
    stats.mainPanel = &mainPanel;
    stats.alleys = alleys;
    // Under touch the banner advertisement above is a fingertip tall: the heading sits lower and
    // smaller, as the menu's title does, clear of it.
    const bool touch = mainPanel.engine().input().pointerMode() == engine::PointerMode::Touch;
    label(panel, "Heading", "Your Stats", touch ? 64.0f : 80.0f, WHITE, 0.2f, touch ? 0.775f : 0.79f, 0.8f,
          touch ? 0.845f : 0.89f);

    // The figures get the width their longest line needs; the chart gives it up.
    GameObject& figures = boxed(panel, "Figures", 0.02f, 0.16f, 0.345f, 0.78f, PLATE, 3.0f);
    stats.figuresLabel =
        &label(figures, "FiguresText", "", 32.0f, WHITE, 0.06f, 0.03f, 0.97f, 0.97f, TextAlign::MiddleLeft);
    // Its longest line ("single-pin spares converted: 10") grows with the history, and a small screen
    // draws its letters a little larger than the layout's size: it is drawn smaller rather than past
    // the box's edge.
    stats.figuresLabel->shrinkToFit = true;

    // The chart: a plot with lines at 0, 100, 200 and 300 pins.
    GameObject& chart = boxed(panel, "Chart", 0.365f, 0.22f, 0.74f, 0.78f, PLATE, 3.0f);
    GameObject& plot = chart.createChild("Plot");
    region(plot, 0.10f, 0.08f, 0.97f, 0.92f);
    for (int pins = 0; pins <= StatsPanel::CHART_TOP; pins += 100) {
        const float y = 0.08f + 0.84f * static_cast<float>(pins) / StatsPanel::CHART_TOP;
        GameObject& line = chart.createChild("GridLine");
        region(line, 0.10f, y - 0.002f, 0.97f, y + 0.002f);
        line.addComponent<Image>(GRID);
        label(chart, "GridValue", std::to_string(pins), 28.0f, PALE, 0.0f, y - 0.04f, 0.09f, y + 0.04f,
              TextAlign::MiddleRight);
    }
    stats.chartArea = &plot;
    stats.chartCaption = &label(panel, "ChartCaption", "", 30.0f, PALE, 0.365f, 0.16f, 0.74f, 0.21f);
    stats.chartCaption->shrinkToFit = true;

    // The rack as the bowler sees it: the head pin nearest, the 7 to 10 at the back.
    GameObject& rack = boxed(panel, "Rack", 0.76f, 0.16f, 0.98f, 0.78f, PLATE, 3.0f);
    static constexpr int ROW[10] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    static constexpr int COLUMN[10] = {0, -1, 1, -2, 0, 2, -3, -1, 1, 3};  // half spacings
    for (int p = 0; p < 10; ++p) {
        const float x = 0.5f + static_cast<float>(COLUMN[p]) * 0.115f;
        const float y = 0.30f + static_cast<float>(ROW[p]) * 0.17f;
        GameObject& pin = rack.createChild("RackPin" + std::to_string(p + 1));
        region(pin, x - 0.1f, y - 0.065f, x + 0.1f, y + 0.065f);
        auto& img = pin.addComponent<Image>(WHITE);
        img.outlineWidth = 2.0f;
        img.outlineColor = {0.0f, 0.0f, 0.0f, 0.6f};
        stats.rackPins[static_cast<std::size_t>(p)] = &img;
        stats.rackShares[static_cast<std::size_t>(p)] =
            &label(pin, "Share", "", 26.0f, {0.05f, 0.05f, 0.1f, 1.0f}, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    stats.rackCaption = &label(rack, "RackCaption", "", 28.0f, PALE, 0.02f, 0.02f, 0.98f, 0.18f);

    stats.alleyCaption = &button(panel, "StatsAlley", "All Alleys", {0.2f, 0.08f}, {0.24f, 0.1f}, BLUE);
    stats.opponentCaption = &button(panel, "StatsOpponent", "All Opponents", {0.48f, 0.08f}, {0.28f, 0.1f}, BLUE);
    button(panel, "StatsBack", "Back", {0.8f, 0.08f}, {0.2f, 0.1f}, GREY, {1.0f, 0.0f});
}

Text& buildRecordNotice(GameObject& resultsPanel) {
    // Under the totals at the panel's left (from 40 units inside its left edge to short of the second
    // player's name), its first line in the name's row and the second, when both records were set, in
    // the room down to a gap above the buttons a phone grows to a fingertip and lifts off its home bar.
    // Each record on a line of its own reads at a phone's size, where one line of both had to shrink.
    GameObject& o = resultsPanel.createChild("RecordNotice");
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
    rt.anchoredPosition = {-220.0f, RECORD_TOP - RECORD_HEIGHT * 0.5f};
    rt.sizeDelta = {780.0f, RECORD_HEIGHT};
    auto& t = o.addComponent<Text>("", RECORD_SIZE, engine::ui::TextAlign::UpperLeft);
    t.shrinkToFit = true;
    t.color = {1.0f, 0.80f, 0.25f, 1.0f};
    o.setActive(false);
    return t;
}

}  // namespace Alleycraft
