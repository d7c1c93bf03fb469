#pragma once
// Turns a press-move-release of the pointer (or of the first finger) into a flick: start and end in
// screen pixels and the duration in seconds, broadcast with the hub's `flick`. Only the vertical
// travel decides; whoever hears the flick judges its direction, speed and sideways share.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Alleycraft {

class FlickScript : public engine::Component {
public:
    /// Minimum vertical travel for a gesture to count as a flick, pixels.
    float comfortZone = 0.1f;

    /// Runs the recogniser that matches the input stream (touches on phones, the mouse elsewhere).
    void update() override;

    /// Touch recogniser: follows the first touch of the list; called once per frame.
    void handleMobileInput();
    /// Pointer recogniser: follows the virtual button "Fire1"; called once per frame.
    void handleNonMobileInput();
    /// Final test on the stored gesture; raises `flick` when its vertical travel exceeds comfortZone.
    void handleSwipe();

    /// The gesture in progress is still a flick candidate.
    bool couldBeSwipe() const { return m_couldbeswipe; }

private:
    engine::Vec3 m_touchStart;   // pixels, z 0
    engine::Vec3 m_touchEnd;     // pixels
    float m_startTime = 0.0f;    // scene clock at the press, seconds
    bool m_couldbeswipe = false;
};

}  // namespace Alleycraft
