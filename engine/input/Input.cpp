#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
bool has(const std::vector<std::string>& v, std::string_view k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::getButtonDown(std::string_view name) const { return name == "Fire1" && m_primaryDown; }
bool Input::getButton(std::string_view name) const { return name == "Fire1" && m_primaryHeld; }
bool Input::getButtonUp(std::string_view name) const { return name == "Fire1" && m_primaryUp; }

float Input::getAxis(std::string_view name) const {
    // The standard pointer axes: movement this frame times a sensitivity of 0.1.
    if (name == "Mouse X") return (m_pointer.x - m_frameStartPointer.x) * 0.1f;
    if (name == "Mouse Y") return (m_pointer.y - m_frameStartPointer.y) * 0.1f;
    return 0.0f;
}

bool Input::getKeyDown(std::string_view key) const { return has(m_keysDown, key); }
bool Input::getKey(std::string_view key) const { return has(m_keysHeld, key); }

void Input::beginFrame() {
    m_primaryDown = m_primaryUp = false;
    m_pointerResting = false;
    m_keysDown.clear();
    m_frameStartPointer = m_pointer;
    // Touches that ended last frame are gone; the rest are stationary until the backend says otherwise.
    std::erase_if(m_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::setPointer(Vec2 p) { m_pointer = p; }

void Input::consume() {
    m_primaryDown = m_primaryHeld = m_primaryUp = false;
    m_pressTime = m_releaseTime = -1.0;
    m_keysDown.clear();
    m_frameStartPointer = m_pointer;
    // Lifted fingers are forgotten too: a touch that began under a covering screen never reaches
    // the game when it is later released.
    m_touches.clear();
}

void Input::pressPrimary(double eventTime) {
    m_pressTime = eventTime;
    m_pressPosition = m_pointer;
    m_releaseTime = -1.0;
    m_primaryDown = true;
    m_primaryHeld = true;
    // A finger lands wherever it likes: the pointer's jump to it is not a movement of the axes.
    if (m_mode == PointerMode::Touch) m_frameStartPointer = m_pointer;
}

void Input::releasePrimary(double eventTime) {
    if (!m_primaryHeld && !m_primaryDown) return;
    m_releaseTime = eventTime;
    m_primaryHeld = false;
    m_primaryUp = true;
}

void Input::keyDown(std::string_view key) {
    if (!has(m_keysHeld, key)) {
        m_keysHeld.emplace_back(key);
        m_keysDown.emplace_back(key);
    }
}

void Input::keyUp(std::string_view key) {
    std::erase_if(m_keysHeld, [key](const std::string& k) { return k == key; });
}

}  // namespace engine
