#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace engine::ui {

float Canvas::scaleFactor(int width, int height) const {
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float lw = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(height) / referenceResolution.y);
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
    const float s = scaleFactor(p.screenWidth(), p.screenHeight());
    return {static_cast<float>(p.screenWidth()) / s, static_cast<float>(p.screenHeight()) / s};
}

}  // namespace engine::ui
