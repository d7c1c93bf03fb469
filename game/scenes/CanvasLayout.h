#pragma once
// Small builders shared by the screens' layouts: a rect placed in its parent, a filled box, a label,
// a touch button and its caption. Canvas units; the layouts are drawn at 1920 x 1080.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Palette.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft::layout {

using palette::INK;
using palette::WHITE;

/// A screen's canvas on a new object `name`, drawn in `sortingOrder`: the 1920 x 1080 layout kept
/// whole inside the screen's safe area on any window, and the canvas stretched over all of that area,
/// so that what is anchored to an edge or a corner sits there on a wide phone. Its object is the root
/// of the screen's layout; a part that keeps the 16:9 layout goes in a frame().
inline engine::ui::Canvas& screenCanvas(engine::Engine& engine, std::string name, int sortingOrder) {
    engine::GameObject& root = engine.createObject(std::move(name));
    auto& canvas = root.addComponent<engine::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.expand = true;
    canvas.safeArea = true;
    root.addComponent<engine::ui::RectTransform>();
    return canvas;
}

/// The anchor of what stays at the screen's left edge right under the banner advertisement's band at
/// its top (the band is a share of the screen's height, so a screen taller than 16:9 has a taller one).
inline constexpr engine::Vec2 UNDER_THE_BAND{0.0f, 1.0f - engine::BANNER_BAND};
/// The same at the right edge.
inline constexpr engine::Vec2 UNDER_THE_BAND_RIGHT{1.0f, 1.0f - engine::BANNER_BAND};

/// A child `name` of a canvas's root that is the 1920 x 1080 layout's rect, set at `anchor` inside the
/// canvas (0 the left or bottom edge, 1 the right or top one, 0.5 the middle): what is laid out in it
/// in fractions or from its centre keeps the 16:9 layout, and follows those edges.
inline engine::GameObject& frame(engine::GameObject& root, std::string name, engine::Vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject& f = root.createChild(std::move(name));
    auto& rt = f.addComponent<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = {1920.0f, 1080.0f};
    return f;
}

/// A veil over the whole screen (the notches and a wide phone's sides too), in `color`.
inline engine::ui::RectTransform& veil(engine::GameObject& o, engine::Color color) {
    auto& rt = o.addComponent<engine::ui::RectTransform>();
    rt.coverScreen = true;
    o.addComponent<engine::ui::Image>(color);
    return rt;
}

/// The height, a fraction of the screen, of the main menu's small corner buttons (Quit, Stats) beside
/// its title: a fingertip's zone grows past their height, so under touch they sit higher, clear of
/// the row of buttons below them.
inline float menuCornerY(engine::Engine& engine) {
    return engine.input().pointerMode() == engine::PointerMode::Touch ? 0.755f : 0.725f;
}

/// A child centred on the parent's centre, offset by (x, y), of size w x h.
inline engine::ui::RectTransform& centred(engine::GameObject& o, float x, float y, float w, float h) {
    auto& rt = o.addComponent<engine::ui::RectTransform>();
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return rt;
}

/// A child covering the fractions `min` to `max` of its parent.
inline engine::ui::RectTransform& stretched(engine::GameObject& o, engine::Vec2 min, engine::Vec2 max) {
    auto& rt = o.addComponent<engine::ui::RectTransform>();
    rt.anchorMin = min;
    rt.anchorMax = max;
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

inline engine::ui::Text& label(engine::GameObject& o, std::string text, float size, engine::Color color,
                               engine::ui::TextAlign align = engine::ui::TextAlign::MiddleCenter) {
    auto& t = o.addComponent<engine::ui::Text>(std::move(text), size, align);
    t.color = color;
    return t;
}

/// A filled rect with an outline `outline` units wide (0: none).
inline engine::ui::Image& box(engine::GameObject& o, engine::Color fill, float outline = 0.0f,
                              engine::Color outlineColor = INK) {
    auto& img = o.addComponent<engine::ui::Image>(fill);
    img.outlineWidth = outline;
    img.outlineColor = outlineColor;
    return img;
}

/// A touch button named `id` (the name is its identifier) over the zone centred at `centre`, `size`
/// big, both fractions of the 16:9 layout (the button lays its rect over its zone): a filled box with
/// an outline `outline` units wide.
inline engine::GameObject& touchButton(engine::GameObject& parent, const std::string& id, engine::Vec2 centre,
                                       engine::Vec2 size, engine::Color fill, float outline = 3.0f,
                                       engine::Color outlineColor = INK) {
    engine::GameObject& b = parent.createChild(id);
    b.addComponent<engine::ui::RectTransform>();
    TouchButton2::place(b, centre, size);
    box(b, fill, outline, outlineColor);
    b.addComponent<TouchButton2>();
    return b;
}

/// Anchors the button `b` to the canvas's edges given by `anchor` (see TouchButton2::anchor).
inline engine::GameObject& anchored(engine::GameObject& b, engine::Vec2 anchor) {
    b.getComponent<TouchButton2>()->anchor = anchor;
    return b;
}

/// The caption of `button`: a child "<button's name> Label" across the whole button.
inline engine::ui::Text& caption(engine::GameObject& button, std::string text, float size,
                                 engine::Color color = WHITE) {
    engine::GameObject& c = button.createChild(button.name() + " Label");
    stretched(c, {0.0f, 0.0f}, {1.0f, 1.0f});
    return label(c, std::move(text), size, color);
}

}  // namespace Alleycraft::layout
