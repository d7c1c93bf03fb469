#pragma once
// Paces the frame loop to a target rate when vsync cannot: it keeps a deadline one period after the
// previous frame and says how long to sleep to reach it. A frame that ran late restarts the schedule
// from now instead of rushing to catch up.

namespace engine {

class FrameLimiter {
public:
    /// Frames per second to aim for; 0 or less switches the limiter off.
    void setTargetRate(int fps);
    int targetRate() const { return m_fps; }
    /// Called once at the end of each frame at time `now` (seconds, any steady clock): seconds to
    /// sleep before the next frame may start (0 when off, on the first frame, or late).
    double waitTime(double now);

private:
    int m_fps = 0;
    double m_next = -1.0;  // deadline of the next frame; < 0 before the first frame
};

}  // namespace engine
