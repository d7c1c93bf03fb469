#pragma once
// Fits the camera's viewport to a 16:9 picture centred on the screen (bars above and below on narrower
// screens, at the sides on wider ones), and clears the whole screen to black before the camera draws
// so that the bars stay black.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Alleycraft {

class CameraResolution : public engine::Component {
public:
    void onStart() override;
    void onPreCull() override;

    /// The 16:9 viewport for a screen of `width` x `height` pixels, starting from `current`.
    static engine::Rect fitViewport(engine::Rect current, int width, int height);
};

}  // namespace Alleycraft
