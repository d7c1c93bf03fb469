#pragma once
// The alley's pictures, painted by code: maple and pine lane boards, the pin's neck stripes, the
// ball's finger holes, the masking unit's artwork and the carpet. Each is made once per look and
// shared; the boards, the artwork and the carpet are painted when first drawn (engine::Texture), so
// a headless run never paints them.

#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace Alleycraft {

/// Length of lane one board picture covers before it repeats, metres.
inline constexpr float BOARD_REPEAT_LENGTH = 4.0f;

/// Lane boards across the whole lane width (39 boards), BOARD_REPEAT_LENGTH long; `tone` is the
/// wood's mean sRGB colour (maple light, pine a little darker).
std::shared_ptr<const engine::Texture> laneBoardsTexture(engine::Color tone, unsigned seed);
/// A tall strip, bottom to top of a pin: white with two red bands round the neck.
std::shared_ptr<const engine::Texture> pinStripesTexture();
/// Wraps round a ball: a pale marbled swirl with three finger holes (tinted by the material).
std::shared_ptr<const engine::Texture> ballTexture();
/// The masking unit's front: a band of artwork in the look's colours.
std::shared_ptr<const engine::Texture> maskingTexture(engine::Color base, engine::Color accent, engine::Color trim,
                                                      int pattern);
/// A repeating carpet tile with confetti in the look's colours.
std::shared_ptr<const engine::Texture> carpetTexture(engine::Color base, engine::Color fleck1, engine::Color fleck2);

}  // namespace Alleycraft
