#include "game/scenes/PausePanelAsset.h"

#include <string>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasLayout.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/FirstThrowTip.h"
#include "game/ui/PausePanel.h"
#include "game/ui/TestGUI.h"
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
using layout::caption;
using layout::centred;
using layout::label;
using palette::WHITE;

constexpr int SORTING_ORDER = 20;  // above the score sheet and the results
constexpr float W = 1920.0f, H = 1080.0f;

constexpr Color PANEL = palette::withAlpha(palette::PANEL_NAVY, 0.97f);
constexpr Color BUTTON = palette::BUTTON_BLUE;
constexpr Color LEAVE_BUTTON{0.62f, 0.20f, 0.22f, 1.0f};
constexpr Color PAUSE_BUTTON = palette::withAlpha(palette::PANEL_NAVY, 0.85f);
constexpr Color TIP = palette::withAlpha(palette::BANNER_NAVY, 0.94f);
constexpr float CAPTION = 52.0f;

// A touch button named `id`, centred at (x, y) canvas units of the 1920 x 1080 layout, w x h.
GameObject& button(GameObject& parent, const char* id, float x, float y, float w, float h, Color fill) {
    return layout::touchButton(parent, id, {x / W, y / H}, {w / W, h / H}, fill);
}

}  // namespace

PauseControls buildPauseControls(engine::Engine& engine) {
    PauseControls out;
    auto& canvas = layout::screenCanvas(engine, "PauseCanvas", SORTING_ORDER);
    GameObject& root = canvas.gameObject();

    // The pause button sits just under the right end of the score sheet, away from the lane, at the
    // screen's right edge however wide the screen, as high as the sheet sits.
    GameObject& pause = button(root, "Startpause", 1838.0f, 652.0f, 104.0f, 104.0f, PAUSE_BUTTON);
    layout::anchored(pause, layout::UNDER_THE_BAND_RIGHT);
    pause.getComponent<Image>()->outlineColor = WHITE;
    for (int i = 0; i < 2; ++i) {
        GameObject& bar = pause.createChild("Bar" + std::to_string(i + 1));
        const float left = i == 0 ? 0.30f : 0.58f;
        layout::stretched(bar, {left, 0.24f}, {left + 0.12f, 0.76f});
        box(bar, WHITE);
    }
    out.pauseButton = &pause;

    // The tip slides in from below the screen's lower edge and rests over the foul line.
    GameObject& tipArea = layout::frame(root, "TipFrame").createChild("TipArea");
    // The tip rests 200 units above this band's middle: above the waiting ball and the title banner,
    // under the turn label.
    layout::stretched(tipArea, {0.0f, 0.31f}, {1.0f, 0.51f});
    GameObject& tip = tipArea.createChild("HowToBowl");
    centred(tip, 0.0f, -1200.0f, 1240.0f, 130.0f);
    auto& tipGroup = tip.addComponent<engine::ui::CanvasGroup>();
    tipGroup.alpha = 0.0f;
    box(tip, TIP, 4.0f);
    GameObject& tipText = tip.createChild("HowToBowl Label");
    layout::stretched(tipText, {0, 0}, {1, 1});
    label(tipText, FirstThrowTip::TEXT, 40.0f, WHITE);

    if (!engine.platform().isMobile()) {
        // Keyboard players get their keys in the lower-left corner; space slides the panel away.
        GameObject& keysArea = root.createChild("KeysArea");
        auto& area = keysArea.addComponent<RectTransform>();
        area.anchorMin = area.anchorMax = area.pivot = {0.0f, 0.0f};
        area.anchoredPosition = {24.0f, 24.0f};
        area.sizeDelta = {380.0f, 150.0f};
        GameObject& keys = keysArea.createChild("KeysPanel");
        centred(keys, 0.0f, 0.0f, 380.0f, 150.0f);
        auto& keysGroup = keys.addComponent<engine::ui::CanvasGroup>();
        box(keys, {0.06f, 0.08f, 0.16f, 0.72f}, 2.0f, {1.0f, 1.0f, 1.0f, 0.6f});
        GameObject& keysText = keys.createChild("KeysPanel Label");
        layout::stretched(keysText, {0.06f, 0}, {1, 1});
        label(keysText, "Esc     pause\nF9      screenshot\nSpace  hide this", 32.0f, WHITE, TextAlign::MiddleLeft);
        TestGUI& gui = keys.addComponent<TestGUI>();
        gui.canvasGroup = &keysGroup;
        gui.rectTransform = keys.getComponent<RectTransform>();
        out.keysPanel = &gui;
    }

    // The panel covers the match with a dimmed screen, edge to edge, while the game is paused.
    GameObject& panel = root.createChild("PausePanel");
    layout::stretched(panel, {0, 0}, {1, 1});
    layout::veil(panel.createChild("Dim"), {0.0f, 0.0f, 0.0f, 0.55f});
    // Under touch the rows are finger-sized and spaced, and the two that end the match stand in a
    // column of their own, away from Resume; the mouse keeps one column.
    const bool touch = engine.input().pointerMode() == engine::PointerMode::Touch;
    GameObject& window = panel.createChild("PauseWindow");
    centred(window, 0.0f, -20.0f, touch ? 1500.0f : 760.0f, 860.0f);  // clear of the banner band
    box(window, PANEL, 4.0f, WHITE);
    GameObject& title = window.createChild("PauseTitle");
    centred(title, 0.0f, 345.0f, 700.0f, 120.0f);
    label(title, "Paused", 96.0f, WHITE);

    const float BW = 560.0f, BH = touch ? 150.0f : 108.0f;
    const float X = W * 0.5f, STAY_X = touch ? X - 360.0f : X, LEAVE_X = touch ? X + 360.0f : X;
    // Rows from the top: the touch rows keep 30 units (11 CSS pixels on a landscape phone) apart.
    const auto row = [touch](int i) {
        return touch ? 690.0f - 180.0f * static_cast<float>(i) : 750.0f - 130.0f * static_cast<float>(i);
    };
    caption(button(panel, "closepause", STAY_X, row(0), BW, BH, BUTTON), "Resume", CAPTION);
    Text& sound = caption(button(panel, "AudioToggle", STAY_X, row(1), BW, BH, BUTTON), "Sound: On", CAPTION);
    GameObject& help = button(panel, "PauseHelp", STAY_X, row(2), BW, BH, BUTTON);
    caption(help, "How to bowl", CAPTION);
    GameObject& restart = button(panel, "PauseRestart", LEAVE_X, touch ? row(1) : row(3), BW, BH, LEAVE_BUTTON);
    caption(restart, "Restart", CAPTION);
    GameObject& menu = button(panel, "PauseMainMenu", LEAVE_X, touch ? row(2) : row(4), BW, BH, LEAVE_BUTTON);
    caption(menu, "Main Menu", CAPTION);
    panel.setActive(false);
    out.panel = &panel;

    GameObject& controller = root.createChild("PauseController");
    PausePanel& pp = controller.addComponent<PausePanel>();
    pp.myCanvas = &canvas;
    pp.pausePanelObjcet = &panel;
    pp.rectTransform = tip.getComponent<RectTransform>();
    pp.canvasGroup = &tipGroup;
    pp.pauseButton = &pause;
    pp.audioLabel = &sound;
    out.controller = &pp;
    restart.addComponent<ButtonAction>([&pp] { pp.onButtonRestart(); });
    menu.addComponent<ButtonAction>([&pp] { pp.onButtonMainMenu(); });
    // Back to the match, with the tip shown there (the slide runs on game time).
    help.addComponent<ButtonAction>([&pp] {
        pp.closepause();
        pp.moveDown();
    });

    return out;
}

}  // namespace Alleycraft
