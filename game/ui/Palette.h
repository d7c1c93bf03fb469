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

// The main menu and the panels opened from it.
inline constexpr engine::Color MENU_BACKDROP{0.07f, 0.09f, 0.15f, 1.0f};
inline constexpr engine::Color MENU_PLATE{0.12f, 0.16f, 0.27f, 0.92f};
inline constexpr engine::Color MENU_LINE{0.45f, 0.55f, 0.80f, 1.0f};
inline constexpr engine::Color MENU_PALE_TEXT{0.78f, 0.84f, 0.95f, 1.0f};
inline constexpr engine::Color MENU_BUTTON_EDGE = withAlpha(WHITE, 0.55f);
/// A button that goes back.
inline constexpr engine::Color BUTTON_GREY{0.34f, 0.37f, 0.45f, 1.0f};

}  // namespace Alleycraft::palette
