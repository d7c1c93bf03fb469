#pragma once
// What the match flow and the practice lane share: running the lane's timed cycle after a ball, step
// by step from rules::LaneCycle, at a pace. The cycle runs at the classic pace unless the stored
// "Pace" is 1 (Quick) or the flow asks for the quick one (the computer's turn); a hurry (a tap while
// the lane works) turns the rest of the running cycle, or the next one when none runs yet, to the
// quick timings: a step whose quick wait has already passed comes at once. The pin setter moves at
// the cycle's pace.

#include <cstddef>

#include "engine/core/Routine.h"
#include "game/core/HubComponent.h"
#include "game/rules/LaneCycle.h"

namespace Alleycraft {

class LaneFlow : public HubComponent {
public:
    /// The stored setting for the pace: 0 "Classic" (a fresh install's), 1 "Quick".
    static constexpr const char* PACE_KEY = "Pace";

    /// The lane's cycle at the classic pace, and at the quick one (the same steps).
    rules::LaneCycle laneCycle;
    rules::LaneCycle quickCycle;

    /// Turns the rest of this cycle (or the next, while none runs) to the quick timings.
    void hurry();
    /// The running cycle runs at the quick timings.
    bool quick() const { return m_quick; }
    /// A cycle is running.
    bool cycleRunning() const { return m_running; }
    /// Seconds from the step now running (or the wait under way) to the next one, at the running pace.
    float secondsToNextStep() const { return waitBefore(m_step + 1); }
    /// Whether a lane flow of `engine`'s scene runs its cycle, or ran its last one, at the quick
    /// timings (false before the first).
    static bool quickNow(engine::Engine& engine);

    /// The pace stored in the settings.
    rules::Pace storedPace() const { return storedPace(engine()); }
    static rules::Pace storedPace(engine::Engine& engine);

protected:
    explicit LaneFlow(rules::Lane lane);

    /// Starts the cycle: each step after its wait; with `firstWait` false the first step comes at once.
    void startCycle(bool firstWait = true);
    /// Seconds before step `step` of the cycle at the classic pace (from its table by default).
    virtual float classicWait(size_t step) const;
    /// The flow wants this cycle at the quick pace whatever is stored.
    virtual bool quickTurn() const { return false; }
    /// Runs one step of the cycle.
    virtual void laneStep(rules::LaneAction action) = 0;

private:
    engine::Routine cycle(size_t from, float firstWait);
    float waitBefore(size_t step) const;
    void applySetterSpeed();

    bool m_running = false;
    bool m_quick = false;
    bool m_hurryNext = false;  // hurried before the cycle began
    size_t m_step = 0;         // the step the cycle waits for
    double m_waitStart = 0.0;  // game time that wait began
    engine::RoutineId m_routine{};
};

}  // namespace Alleycraft
