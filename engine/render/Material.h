#pragma once
// How a surface looks: a colour (sRGB), an optional texture, and a simple shine. Shared between
// renderers by pointer; change fields freely, the renderer reads them every frame.

#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Material {
    Color color{1, 1, 1, 1};                 // sRGB base colour; alpha < 1 draws it blended
    std::shared_ptr<const Texture> texture;  // multiplied with `color`; null: plain colour
    Vec2 uvScale{1, 1};                      // texture repeats per mesh uv unit (per metre for builders)
    Vec2 uvOffset{0, 0};                     // added after scaling
    float specular = 0.1f;                   // strength of highlights, 0..1
    float glossiness = 0.3f;                 // 0 broad dull highlight .. 1 tight mirror-like highlight
    Color emission{0, 0, 0, 1};              // sRGB light the surface gives off itself (lamps, signs)
    bool unlit = false;                      // ignore lights and shadows: colour x texture + emission
    bool doubleSided = false;                // draw the back faces too (thin panels)
};

}  // namespace engine
