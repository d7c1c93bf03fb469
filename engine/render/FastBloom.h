#pragma once
// A cheap bloom image effect for the camera on the same object: bright parts of the picture glow.
// Description only; the platform's renderer applies it while the component is enabled.

#include "engine/core/Component.h"

namespace engine {

class FastBloom : public Component {
public:
    float threshold = 0.75f;  // brightness (0..1) above which a pixel glows
    float intensity = 0.6f;   // how much of the glow is added back
    float blurSize = 2.0f;    // spread of the glow, in quarter-resolution pixels
};

}  // namespace engine
