#include "engine/render/ResolutionScale.h"

#include <algorithm>

namespace engine {

void ResolutionScale::setDeviceRatio(float deviceRatio) {
    m_deviceRatio = deviceRatio > 0.0f ? deviceRatio : 1.0f;
    m_scale = std::max(m_scale, floorScale());
}

float ResolutionScale::top() const { return std::min(m_deviceRatio, maxRatio); }

// The scale at which the ratio reaches minRatio: lower would blur without drawing less.
float ResolutionScale::floorScale() const { return std::min(1.0f, std::min(minRatio, top()) / top()); }

float ResolutionScale::ratio() const { return top() * m_scale; }

void ResolutionScale::frame(double interval) {
    if (interval <= 0.0 || interval > 0.25) return;
    if (m_ceilingFor > 0.0 && (m_ceilingFor -= interval) <= 0.0) m_ceiling = 1.0f;
    m_sum += interval;
    if (++m_count < window) return;
    const double mean = m_sum / m_count;
    const double span = m_sum;
    m_sum = 0.0;
    m_count = 0;
    const float floor = floorScale();
    if (mean > slowInterval) {
        if (m_scale > floor) {
            m_scale = std::max(floor, m_scale * step);
            m_ceiling = m_scale;
            m_ceilingFor = holdSlow;
        }
        m_roomy = 0.0;
    } else if (mean < roomyInterval) {
        m_roomy += span;
        if (m_roomy >= climbAfter && m_scale < 1.0f) {
            m_scale = std::min({1.0f, m_scale / step, std::max(m_ceiling, m_scale)});
            m_roomy = 0.0;
        }
    } else {
        m_roomy = 0.0;
    }
}

}  // namespace engine
