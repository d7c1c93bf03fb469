#include "game/players/FlickScript.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

using engine::Vec3;

float FlickScript::comfortPixels() const {
    if (referenceHeight <= 0.0f) return comfortZone;
    return comfortZone * static_cast<float>(engine::Display::of(engine()).height()) / referenceHeight;
}

void FlickScript::update() {
    if (input().pointerMode() == engine::PointerMode::Touch)
        handleMobileInput();
    else
        handleNonMobileInput();
}

void FlickScript::handleMobileInput() {
    const engine::Input& in = input();
    if (in.touchCount() == 0) return;
    const engine::Touch& touch = in.getTouch(0);  // a second finger is ignored
    const engine::Vec2 p = touch.position;
    const float zone = comfortPixels();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            m_touchStart = in.mousePosition();  // the pointer follows the first touch
            m_couldbeswipe = true;
            m_startTime = time().timeSinceSceneLoad();
            m_startEvent = touch.eventTime;
            m_path.clear();
            follow(p);
            break;
        case engine::TouchPhase::Moved:
            follow(p);
            m_couldbeswipe = std::fabs(p.y - m_touchStart.y) >= zone;
            break;
        // A finger that rests just before lifting is not flicking.
        case engine::TouchPhase::Stationary:
            m_couldbeswipe = false;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            follow(p);
            if (m_couldbeswipe) {
                m_touchEnd.x = p.x;
                m_touchEnd.y = p.y;
                handleSwipe(touch.eventTime);
            }
            break;
    }
}

void FlickScript::handleNonMobileInput() {
    const engine::Input& in = input();
    const float zone = comfortPixels();
    if (in.getButtonDown("Fire1")) {
        m_touchStart = in.mousePosition();
        m_couldbeswipe = true;
        m_startTime = time().timeSinceSceneLoad();
        m_startEvent = in.primaryPressTime();
        m_path.clear();
    }
    if (in.getButton("Fire1") || in.getButtonUp("Fire1")) follow({in.mousePosition().x, in.mousePosition().y});
    if (in.getButton("Fire1")) {
        const Vec3 d = in.mousePosition() - m_touchStart;
        if (d.sqrLength() < 9.9999994e-11f) {
            // Still exactly on the press point: this clears the flag already in the press frame.
            if (std::fabs(d.y) < zone) m_couldbeswipe = false;
        } else {
            m_couldbeswipe = std::fabs(d.y) >= zone;
        }
    }
    if (in.getButtonUp("Fire1") && m_couldbeswipe) {
        m_touchEnd = in.mousePosition();
        handleSwipe(in.primaryReleaseTime());
    }
}

void FlickScript::follow(engine::Vec2 p) {
    // A long press-and-wander is no flick; its first points say enough about a bow.
    if (m_path.size() < 4096) m_path.push_back(p);
}

void FlickScript::handleSwipe(double endEvent) {
    // Strictly greater here, where the candidate tests accept equality.
    if (!(std::fabs(m_touchEnd.y - m_touchStart.y) > comfortPixels())) return;
    // The point furthest from the line between the ends, signed: right of the travel is positive.
    const engine::Vec2 s{m_touchStart.x, m_touchStart.y}, d{m_touchEnd.x - s.x, m_touchEnd.y - s.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    m_bow = 0.0f;
    if (len > 0.0f)
        for (const engine::Vec2 p : m_path) {
            const float off = ((p.x - s.x) * d.y - (p.y - s.y) * d.x) / (len * len);
            if (std::fabs(off) > std::fabs(m_bow)) m_bow = off;
        }
    const bool stamped = m_startEvent >= 0.0 && endEvent >= m_startEvent;
    const float seconds =
        stamped ? static_cast<float>(endEvent - m_startEvent) : time().timeSinceSceneLoad() - m_startTime;
    BaseGameManager::flick(m_touchStart, m_touchEnd, seconds);
}

}  // namespace Alleycraft
