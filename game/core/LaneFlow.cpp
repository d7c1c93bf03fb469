#include "game/core/LaneFlow.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "game/lane/PinSetter.h"

namespace Alleycraft {

LaneFlow::LaneFlow(rules::Lane lane)
    : laneCycle(rules::laneCycle(lane)), quickCycle(rules::laneCycle(lane, rules::Pace::Quick)) {}

rules::Pace LaneFlow::storedPace(engine::Engine& engine) {
    return engine.settings().getInt(PACE_KEY, 0) == 1 ? rules::Pace::Quick : rules::Pace::Classic;
}

bool LaneFlow::quickNow(engine::Engine& engine) {
    for (const LaneFlow* flow : engine.findObjectsOfType<LaneFlow>())
        if (flow->quick()) return true;
    return false;
}

void LaneFlow::hurry() {
    if (!m_running) {
        m_hurryNext = true;
        return;
    }
    if (m_quick) return;
    m_quick = true;
    applySetterSpeed();
    // The wait under way shrinks to its quick length, less what has already passed of it.
    const float passed = static_cast<float>(time().time() - m_waitStart);
    const float left = std::max(0.0f, waitBefore(m_step) - passed);
    stopRoutine(m_routine);
    m_routine = startRoutine(cycle(m_step, left));
}

void LaneFlow::startCycle(bool firstWait) {
    m_running = true;
    m_quick = m_hurryNext || quickTurn() || storedPace() == rules::Pace::Quick;
    m_hurryNext = false;
    applySetterSpeed();
    m_routine = startRoutine(cycle(0, firstWait ? waitBefore(0) : -1.0f));
}

float LaneFlow::classicWait(size_t step) const {
    return step < laneCycle.steps.size() ? laneCycle.steps[step].seconds : 0.0f;
}

float LaneFlow::waitBefore(size_t step) const {
    if (m_quick && step < quickCycle.steps.size()) return quickCycle.steps[step].seconds;
    return classicWait(step);
}

engine::Routine LaneFlow::cycle(size_t from, float firstWait) {
    // A copy: a step may hand the flow another cycle.
    const std::vector<rules::LaneStep> steps = laneCycle.steps;
    for (size_t i = from; i < steps.size(); ++i) {
        const float wait = i == from ? firstWait : waitBefore(i);
        m_step = i;
        if (wait >= 0.0f) {
            m_waitStart = time().time();
            co_await engine::waitSeconds(wait);
        }
        // The last step ends the cycle: what it raises may start the next one.
        if (i + 1 == steps.size()) m_running = false;
        laneStep(steps[i].action);
    }
}

void LaneFlow::applySetterSpeed() {
    if (PinSetter* setter = engine().findObjectOfType<PinSetter>())
        setter->setMotionSpeed(rules::setterSpeed(m_quick ? rules::Pace::Quick : rules::Pace::Classic));
}

}  // namespace Alleycraft
