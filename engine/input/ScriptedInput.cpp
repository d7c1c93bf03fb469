#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

std::vector<ScriptedInput::Action>& ScriptedInput::open() {
    if (!m_open) {
        m_frames.emplace_back();
        m_open = true;
    }
    return m_frames.back();
}

void ScriptedInput::press(Vec2 p, double eventTime) {
    Action a{Action::Press, p};
    a.time = eventTime;
    open().push_back(a);
}
void ScriptedInput::move(Vec2 p) { open().push_back({Action::Move, p}); }
void ScriptedInput::release(Vec2 p, double eventTime) {
    Action a{Action::Release, p};
    a.time = eventTime;
    open().push_back(a);
}
void ScriptedInput::restPointer() { open().push_back({Action::Rest, {}}); }
void ScriptedInput::touch(int fingerId, Vec2 p, TouchPhase phase, double eventTime) {
    Action a{Action::TouchSet, p};
    a.id = fingerId;
    a.phase = phase;
    a.time = eventTime;
    open().push_back(a);
}
void ScriptedInput::key(std::string name) {
    Action a{Action::Key, {}};
    a.key = std::move(name);
    open().push_back(std::move(a));
}

void ScriptedInput::nextFrame() {
    open();
    m_open = false;
}

void ScriptedInput::idleFrames(int n) {
    nextFrame();
    for (int i = 1; i < n; ++i) m_frames.emplace_back();
}

int ScriptedInput::pendingFrames() const { return static_cast<int>(m_frames.size()); }

void ScriptedInput::clear() {
    m_frames.clear();
    m_open = false;
}

void ScriptedInput::apply(Input& input) {
    for (const std::string& k : m_releaseKeys) input.keyUp(k);
    m_releaseKeys.clear();
    if (m_frames.empty()) return;
    std::vector<Action> frame = std::move(m_frames.front());
    m_frames.pop_front();
    if (m_frames.empty()) m_open = false;

    std::vector<Touch> touches;
    std::vector<Action> liftsNext;  // lifts of fingers that began this frame: they end in the next
    bool anyTouch = false;
    for (const Action& a : frame) {
        switch (a.kind) {
            case Action::Press:
                input.setPointer(a.p);
                input.pressPrimary(a.time);
                break;
            case Action::Move:
                input.setPointer(a.p);
                break;
            case Action::Release:
                input.setPointer(a.p);
                input.releasePrimary(a.time);
                break;
            case Action::Rest:
                input.setPointerResting(true);
                break;
            case Action::Key:
                input.keyDown(a.key);
                m_releaseKeys.push_back(a.key);
                break;
            case Action::TouchSet: {
                anyTouch = true;
                const auto same = [&a](const Touch& t) { return t.fingerId == a.id; };
                if (const auto again = std::find_if(touches.begin(), touches.end(), same); again != touches.end()) {
                    // Set again this frame: it moved on, or lifted, after what it showed already.
                    again->deltaPosition = again->deltaPosition + (a.p - again->position);
                    again->position = a.p;
                    again->eventTime = a.time;
                    const bool lifted = a.phase == TouchPhase::Ended || a.phase == TouchPhase::Cancelled;
                    if (again->phase == TouchPhase::Began && lifted)
                        liftsNext.push_back(a);
                    else if (again->phase != TouchPhase::Began)
                        again->phase = a.phase;
                    break;
                }
                Touch t;
                t.fingerId = a.id;
                t.phase = a.phase;
                t.position = a.p;
                t.eventTime = a.time;
                t.pressPosition = a.p;
                t.pressTime = a.time;
                if (const auto prev = std::find_if(input.touches().begin(), input.touches().end(), same);
                    prev != input.touches().end() && a.phase != TouchPhase::Began) {
                    t.deltaPosition = a.p - prev->position;
                    t.pressPosition = prev->pressPosition;
                    t.pressTime = prev->pressTime;
                }
                touches.push_back(t);
                break;
            }
        }
    }
    if (anyTouch) {
        // Touches not mentioned this frame keep resting where they are.
        for (const Touch& prev : input.touches()) {
            bool listed = false;
            for (const Touch& t : touches) listed = listed || t.fingerId == prev.fingerId;
            if (!listed) touches.push_back(prev);
        }
        // On a touch screen the pointer and "Fire1" follow the first touch.
        const Touch& first = touches.front();
        if (first.phase == TouchPhase::Began) {
            input.setPointer(first.pressPosition);
            input.pressPrimary(first.pressTime);
        }
        input.setPointer(first.position);
        if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Cancelled)
            input.releasePrimary(first.eventTime);
        input.setTouches(std::move(touches));
    }
    if (!liftsNext.empty()) m_frames.emplace_front(std::move(liftsNext));
}

}  // namespace engine
