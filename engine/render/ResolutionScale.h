#pragma once
// How many drawing-buffer pixels a page draws per CSS pixel: the device's pixel ratio, capped (a
// phone's third pixel per CSS pixel costs half the frame rate and is not seen), and lowered while
// frames run long so that the frame rate holds. When frames have room again it climbs back, but
// not straight back to the ratio that was too slow: that one waits a while.

#include <vector>

namespace engine {

class ResolutionScale {
public:
    /// Most pixels per CSS pixel ever drawn.
    float maxRatio = 2.0f;
    /// Fewest: never blurrier than one pixel per CSS pixel (or the device's own ratio when lower).
    float minRatio = 1.0f;
    /// A window of frames whose median interval exceeds this is slow, seconds (under 50 fps). The
    /// median, not the mean: a lone long frame (a collection, the machine busy elsewhere, the
    /// browser's own work) costs the same at any ratio, and fewer pixels would not mend it.
    double slowInterval = 1.0 / 50.0;
    /// A window whose median interval stays under this has room, seconds (the display's 60 Hz).
    double roomyInterval = 1.0 / 56.0;
    /// Frames per judgement.
    int window = 20;
    /// Each step multiplies or divides the ratio by this.
    float step = 0.85f;
    /// Seconds of roomy frames before a step up; seconds a too-slow ratio is not tried again.
    double climbAfter = 3.0;
    double holdSlow = 20.0;

    /// The screen's own pixels per CSS pixel (window.devicePixelRatio).
    void setDeviceRatio(float deviceRatio);
    /// The ratio to draw at now.
    float ratio() const;
    /// One frame: `interval` is the time since the previous frame began, seconds. Gaps longer than
    /// a quarter second (a hidden page, a debugger) are not frames and are ignored.
    void frame(double interval);
    /// The share of the capped ratio drawn now (1 = all of it).
    float scale() const { return m_scale; }

private:
    float top() const;
    float floorScale() const;
    float m_deviceRatio = 1.0f;
    float m_scale = 1.0f;
    float m_ceiling = 1.0f;  // a step above this was too slow lately
    double m_ceilingFor = 0.0;
    double m_roomy = 0.0;
    std::vector<double> m_intervals;  // this window's frames so far
};

}  // namespace engine
