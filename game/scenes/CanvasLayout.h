#pragma once
// Small builders shared by the screens' layouts: a rect placed in its parent, a filled box, a label,
// a touch button and its caption. Canvas units; the layouts are drawn at 1920 x 1080.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Palette.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft::layout {

using palette::INK;
using palette::WHITE;

/// A screen's canvas on a new object `name`, drawn in `sortingOrder` and kept whole inside the 16:9
/// picture on any window; its object is the root of the screen's layout.
inline engine::ui::Canvas& screenCanvas(engine::Engine& engine, std::string name, int sortingOrder) {
    engine::GameObject& root = engine.createObject(std::move(name));
    auto& canvas = root.addComponent<engine::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.keepAspect = true;
    root.addComponent<engine::ui::RectTransform>();
    return canvas;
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
/// big, both fractions of the screen (the button lays its rect over its zone): a filled box with an
/// outline `outline` units wide.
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

/// The caption of `button`: a child "<button's name> Label" across the whole button.
inline engine::ui::Text& caption(engine::GameObject& button, std::string text, float size,
                                 engine::Color color = WHITE) {
    engine::GameObject& c = button.createChild(button.name() + " Label");
    stretched(c, {0.0f, 0.0f}, {1.0f, 1.0f});
    return label(c, std::move(text), size, color);
}

}  // namespace Alleycraft::layout
