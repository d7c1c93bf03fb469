#pragma once
// The colours the screens share: one place to change the look of every menu, panel and sheet.

#include "engine/base/Math.h"

namespace Alleycraft::palette {

inline constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
/// Dark text and outlines on light ground.
inline constexpr engine::Color INK{0.08f, 0.08f, 0.12f, 1.0f};
/// An ordinary button.
inline constexpr engine::Color BUTTON_BLUE{0.20f, 0.45f, 0.85f, 1.0f};
/// The ground of the panels, opaque; screens pick their own transparency with withAlpha.
inline constexpr engine::Color PANEL_NAVY{0.06f, 0.08f, 0.16f, 1.0f};
/// The ground of banners and tips, opaque.
inline constexpr engine::Color BANNER_NAVY{0.10f, 0.14f, 0.30f, 1.0f};

/// `c` with its transparency replaced by `alpha`.
constexpr engine::Color withAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace Alleycraft::palette
