#pragma once
// Small builders shared by the screens' layouts: a rect placed in its parent, a filled box, a label.
// Canvas units; the layouts are drawn at 1920 x 1080.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Alleycraft::layout {

inline constexpr engine::Color INK{0.08f, 0.08f, 0.12f, 1.0f};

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

}  // namespace Alleycraft::layout
