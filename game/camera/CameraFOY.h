#pragma once
// Picks the camera's vertical field of view from the screen's aspect ratio: one value each for 3:2,
// 16:9 and 4:3 screens (each window +-0.01). On an exact 4:3 screen, or any other ratio, the camera
// keeps the field of view the scene gave it. The choice is made again whenever the screen's size
// changes, from the scene's own field of view, so it always matches the screen as it is now.

#include "engine/core/Component.h"

namespace Alleycraft {

class CameraFOY : public engine::Component {
public:
    /// Field of view for 3:2 screens, degrees.
    float cameraFOY3by2 = 45.0f;
    /// Field of view for 16:9 screens, degrees.
    float cameraFOY16by9 = 45.0f;
    /// Field of view for screens close to 4:3, degrees.
    float camera4by3 = 45.0f;

    void onStart() override;
    /// Chooses again after a change of the screen's size.
    void onPreCull() override;

    /// Sets the field of view of the camera on this object from the screen's width / height.
    void changeFOV();
    /// True when `cameraRatio` lies within `ratio` +- 0.01, bounds included.
    static bool isAlmostCorrect(float cameraRatio, float ratio);
    /// True inside the development editor; this game has none, so always false.
    static bool inEditor();

private:
    float m_ratio = 4.0f / 3.0f;    // the ratio at which the scene's own field of view is kept
    float m_sceneFov = 0.0f;        // the camera's field of view before the first choice, degrees
    int m_width = 0, m_height = 0;  // screen size of the last choice, pixels
};

}  // namespace Alleycraft
