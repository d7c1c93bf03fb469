#include "game/players/FlickScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "game/core/BaseGameManager.h"
#include "game/players/HumanPlayer.h"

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

void FlickScript::restart(Vec3 from, double eventTime) {
    m_touchStart = from;
    m_startTime = time().timeSinceSceneLoad();
    m_startEvent = eventTime;
    m_rested = false;
    // The flick's path starts over with it.
    m_path.clear();
    follow({from.x, from.y});
}

void FlickScript::restedLift(Vec3 end) {
    if (!(std::fabs(end.y - m_touchStart.y) > comfortPixels())) return;
    for (HumanPlayer* player : engine().findObjectsOfType<HumanPlayer>()) player->onRestedFlick(m_touchStart, end);
}

void FlickScript::handleMobileInput() {
    const engine::Input& in = input();
    if (in.touchCount() == 0) return;
    const engine::Touch& touch = in.getTouch(0);  // a second finger is ignored
    const engine::Vec2 p = touch.position;
    const float zone = comfortPixels();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Where and when the finger landed: its moves, or even its lift, may have come in this
            // frame too, and the pointer (which follows the first touch) has gone on with them.
            restart({touch.pressPosition.x, touch.pressPosition.y, 0.0f}, touch.pressTime);
            m_couldbeswipe = true;
            follow(p);
            break;
        case engine::TouchPhase::Moved:
            // Judged afresh after a rest: from where the finger left it.
            if (m_rested) restart({p.x - touch.deltaPosition.x, p.y - touch.deltaPosition.y, 0.0f}, touch.eventTime);
            follow(p);
            m_couldbeswipe = std::fabs(p.y - m_touchStart.y) >= zone;
            break;
        // A finger that rests just before lifting is not flicking.
        case engine::TouchPhase::Stationary:
            m_couldbeswipe = false;
            m_rested = true;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            follow(p);
            if (m_couldbeswipe) {
                m_touchEnd.x = p.x;
                m_touchEnd.y = p.y;
                handleSwipe(touch.eventTime);
            } else if (m_rested && touch.phase == engine::TouchPhase::Ended) {
                restedLift({p.x, p.y, 0.0f});
            }
            m_rested = false;
            break;
    }
}

void FlickScript::handleNonMobileInput() {
    const engine::Input& in = input();
    const float zone = comfortPixels();
    const Vec3 pointer = in.mousePosition();
    if (in.getButtonDown("Fire1")) {
        // From the press's own point: a movement or the release may have come in this frame too.
        const Vec3 pressedAt = in.primaryPressPosition();
        restart(pressedAt, in.primaryPressTime());
        m_couldbeswipe = true;
        m_heldSincePress = false;
        m_lastPointer = pressedAt;
    }
    if (in.getButton("Fire1") || in.getButtonUp("Fire1")) follow({in.mousePosition().x, in.mousePosition().y});
    if (in.getButton("Fire1")) {
        if (in.pointerResting()) {
            m_couldbeswipe = false;
            m_rested = true;
        } else if (m_rested && pointer != m_lastPointer) {
            restart(m_lastPointer, in.pointerMoveTime());
        }
        m_lastPointer = pointer;
        if (!in.getButtonDown("Fire1")) m_heldSincePress = true;
        const Vec3 d = pointer - m_touchStart;
        if (m_rested) {
            // Resting: no candidate until the pointer moves on.
        } else if (d.sqrLength() < 9.9999994e-11f) {
            // Still exactly on the press point: this clears the flag already in the press frame.
            if (std::fabs(d.y) < zone) m_couldbeswipe = false;
        } else {
            m_couldbeswipe = std::fabs(d.y) >= zone;
        }
    }
    if (in.getButtonUp("Fire1")) {
        // A release after a rest throws nothing, however the stroke before it went.
        if (in.pointerResting()) {
            m_couldbeswipe = false;
            m_rested = true;
        } else if (!m_heldSincePress) {
            // Pressed and released with no held frame between (in one frame, or in two): the travel
            // from the press to the release is the whole gesture, judged as a held frame would be.
            m_couldbeswipe = std::fabs(pointer.y - m_touchStart.y) >= zone;
        }
        if (m_couldbeswipe) {
            m_touchEnd = pointer;
            handleSwipe(in.primaryReleaseTime());
        } else if (m_rested) {
            restedLift(pointer);
        }
        m_rested = false;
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
    // Stamps come in whole milliseconds: a press and lift within one of them took up to that long.
    const float seconds = stamped ? static_cast<float>(std::max(endEvent - m_startEvent, STAMP_RESOLUTION))
                                  : time().timeSinceSceneLoad() - m_startTime;
    BaseGameManager::flick(m_touchStart, m_touchEnd, seconds);
}

}  // namespace Alleycraft
