#pragma once
// Turns a press-move-release of the pointer (or of the first finger) into a flick: start and end in
// screen pixels and the duration in seconds, broadcast with the hub's `flick`. Only the vertical
// travel decides; whoever hears the flick judges its direction, speed and sideways share.
//
// The duration runs on the scene clock from the press frame to the release frame, unless the
// device stamped both the press and the lift: then it is the time between the two stamps, so a slow
// frame (a load spike, a frame that waited on the GPU) does not make a quick flick look slow. A
// press and release that fall in one frame are judged like any other gesture: from the press's own
// point and stamp, which the input keeps. So is a press released in the next frame with no held
// frame between: its whole travel is the release's.
//
// A finger (or held mouse) that rests and then moves again starts the flick afresh: its start point
// and time become the point and moment it left the rest, so a flick is its last stroke. One that
// rests just before the lift throws nothing; when its stroke went far enough up or down to be a
// flick, every human player hears of it (HumanPlayer::onRestedFlick) and may say why.

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Alleycraft {

class FlickScript : public engine::Component {
public:
    /// Minimum vertical travel for a gesture to count as a flick, pixels (of a screen
    /// `referenceHeight` tall when that is set).
    float comfortZone = 0.1f;
    /// When above 0, comfortZone is measured on a screen this many pixels tall and scales with the
    /// real screen's height, so a twitch is the same share of any screen; 0 keeps plain pixels.
    float referenceHeight = 0.0f;

    /// comfortZone in this screen's pixels.
    float comfortPixels() const;

    /// Runs the recogniser that matches the input stream (touches on phones, the mouse elsewhere).
    void update() override;

    /// Touch recogniser: follows the first touch of the list; called once per frame.
    void handleMobileInput();
    /// Pointer recogniser: follows the virtual button "Fire1"; called once per frame.
    void handleNonMobileInput();
    /// Final test on the stored gesture; raises `flick` when its vertical travel exceeds comfortZone.
    /// `endEvent` is the device's time of the lift (negative when unknown).
    void handleSwipe(double endEvent = -1.0);

    /// The gesture in progress is still a flick candidate.
    bool couldBeSwipe() const { return m_couldbeswipe; }
    /// How far the last flick's path bowed from the straight line between its ends, as a share of
    /// that line's length: positive to the right of the direction of travel, negative to the left.
    float bow() const { return m_bow; }
    /// The pointer is resting: the candidate was dropped, and a movement starts the flick anew.
    bool rested() const { return m_rested; }

private:
    engine::Vec3 m_touchStart;   // pixels, z 0
    engine::Vec3 m_touchEnd;     // pixels
    float m_startTime = 0.0f;    // scene clock at the press, seconds
    double m_startEvent = -1.0;  // the device's time of the press, seconds; negative when unknown
    bool m_couldbeswipe = false;
    bool m_heldSincePress = false;  // a held frame after the press frame has judged the pointer
    /// The finest step of the devices' stamps, seconds.
    static constexpr double STAMP_RESOLUTION = 0.001;
    std::vector<engine::Vec2> m_path;  // pointer positions of the gesture in progress
    float m_bow = 0.0f;
    void follow(engine::Vec2 p);
    bool m_rested = false;
    engine::Vec3 m_lastPointer;  // the mouse's position in the previous held frame, pixels

    void restart(engine::Vec3 from, double eventTime);
    /// The lift came after a rest: the players hear of a stroke that went far enough to be a flick.
    void restedLift(engine::Vec3 end);
};

}  // namespace Alleycraft
