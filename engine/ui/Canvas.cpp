#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"

namespace engine::ui {

Rect Canvas::layoutArea(int width, int height) const {
    const Rect whole{0.0f, 0.0f, static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
    if (!safeArea) return whole;
    const Platform& p = engine().platform();
    // The insets belong to the screen as it is now; another size (a test's) has none.
    if (width != p.screenWidth() || height != p.screenHeight()) return whole;
    const Rect safe = p.safeArea();
    return safe.width > 0.0f && safe.height > 0.0f ? safe : whole;
}

float Canvas::scaleFactor(int fullWidth, int fullHeight) const {
    const Rect area = layoutArea(fullWidth, fullHeight);
    const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float lw = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(height) / referenceResolution.y);
    if (keepAspect || expand)
        return std::min(static_cast<float>(width) / referenceResolution.x,
                        static_cast<float>(height) / referenceResolution.y);
    const float m = clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scaleFactor() const {
    const Platform& p = engine().platform();
    return scaleFactor(p.screenWidth(), p.screenHeight());
}

Vec2 Canvas::size() const {
    const Platform& p = engine().platform();
    if (p.screenWidth() <= 0 || p.screenHeight() <= 0) return referenceResolution;
    const Rect r = pixelRect(p.screenWidth(), p.screenHeight());
    const float s = scaleFactor(p.screenWidth(), p.screenHeight());
    return {r.width / s, r.height / s};
}

Rect Canvas::pixelRect(int width, int height) const {
    const Rect area = layoutArea(width, height);
    if (!keepAspect || expand || width <= 0 || height <= 0) return area;
    const float s = scaleFactor(width, height);
    const float cw = referenceResolution.x * s, ch = referenceResolution.y * s;
    return {area.x + (area.width - cw) * 0.5f, area.y + (area.height - ch) * 0.5f, cw, ch};
}

Rect Canvas::pixelRect() const {
    const Platform& p = engine().platform();
    return pixelRect(p.screenWidth(), p.screenHeight());
}

Rect Canvas::referencePixelRect(Vec2 anchor) const {
    const Rect at = pixelRect();
    const float s = scaleFactor();
    const float w = referenceResolution.x * s, h = referenceResolution.y * s;
    return {at.x + (at.width - w) * anchor.x, at.y + (at.height - h) * anchor.y, w, h};
}

Rect Canvas::screenRect() const {
    const Platform& p = engine().platform();
    const Rect at = pixelRect();
    const float s = scaleFactor();
    return {-at.x / s, -at.y / s, static_cast<float>(p.screenWidth()) / s, static_cast<float>(p.screenHeight()) / s};
}

}  // namespace engine::ui
