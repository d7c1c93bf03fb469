#pragma once
// Fits the camera's viewport to a 16:9 picture centred on the screen (bars above and below on narrower
// screens, at the sides on wider ones), and clears the whole screen to black before the camera draws
// so that the bars stay black. The fit follows the screen: whenever the drawable's size changes
// (a resized window, fullscreen on and off, another display's scale) it is made again from the
// viewport the scene gave the camera.
//
// With fillScreen set the picture takes the whole screen instead: the viewport stays the scene's and
// the camera opens its field of view on screens narrower than 16:9 (Camera::minimumAspect), so the
// lane and the rack stay in view with no bars; wider screens see more at the sides.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Alleycraft {

class CameraResolution : public engine::Component {
public:
    /// Draw the whole screen, widening the view where a 16:9 picture would need bars.
    bool fillScreen = false;

    void onStart() override;
    /// Refits after a change of the screen's size, then asks for the black clear.
    void onPreCull() override;

    /// The 16:9 viewport for a screen of `width` x `height` pixels, starting from `current`.
    static engine::Rect fitViewport(engine::Rect current, int width, int height);

private:
    void fit();
    engine::Rect m_sceneViewport;   // the camera's viewport before the first fit
    int m_width = 0, m_height = 0;  // screen size of the last fit, pixels
};

}  // namespace Alleycraft
