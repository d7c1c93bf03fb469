#include "engine/platform/sdl/FrameLimiter.h"

namespace engine {

void FrameLimiter::setTargetRate(int fps) {
    m_fps = fps > 0 ? fps : 0;
    m_next = -1.0;
}

double FrameLimiter::waitTime(double now) {
    if (m_fps <= 0) return 0.0;
    const double period = 1.0 / m_fps;
    if (m_next < 0.0 || now >= m_next + period) {
        // First frame, or a whole period behind: start the schedule again from here.
        m_next = now + period;
        return 0.0;
    }
    const double wait = m_next - now;
    m_next += period;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
