#include "engine/render/ResolutionScale.h"

#include <algorithm>
#include <cstddef>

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
    m_intervals.push_back(interval);
    if (static_cast<int>(m_intervals.size()) < window) return;
    double span = 0.0;
    for (const double i : m_intervals) span += i;
    const auto middle = m_intervals.begin() + static_cast<std::ptrdiff_t>(m_intervals.size() / 2);
    std::nth_element(m_intervals.begin(), middle, m_intervals.end());
    const double typical = *middle;
    m_intervals.clear();
    const float floor = floorScale();
    if (typical > slowInterval) {
        if (m_scale > floor) {
            m_scale = std::max(floor, m_scale * step);
            m_ceiling = m_scale;
            m_ceilingFor = holdSlow;
        }
        m_roomy = 0.0;
    } else if (typical < roomyInterval) {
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
