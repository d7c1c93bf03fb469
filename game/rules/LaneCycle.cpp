#include "LaneCycle.h"

#include <algorithm>

namespace Alleycraft::rules {

float LaneCycle::secondsTo(LaneAction action) const {
    float t = 0.0f;
    for (const LaneStep& s : steps) {
        t += s.seconds;
        if (s.action == action) break;
    }
    return t;
}

float LaneCycle::seconds() const {
    float t = 0.0f;
    for (const LaneStep& s : steps) t += s.seconds;
    return t;
}

bool LaneCycle::has(LaneAction action) const {
    return std::any_of(steps.begin(), steps.end(), [action](const LaneStep& s) { return s.action == action; });
}

LaneCycle laneCycle(Lane lane, Pace pace) {
    LaneCycle cycle;
    for (const LaneCycleRow& row : LANE_CYCLE) {
        const bool quick = pace == Pace::Quick;
        const float seconds =
            lane == Lane::Match ? (quick ? row.quickMatch : row.match) : (quick ? row.quickPractice : row.practice);
        if (seconds != NOT_ON_THIS_LANE) cycle.steps.push_back({row.action, seconds});
    }
    return cycle;
}

bool setterFits(const LaneCycle& cycle, const SetterTiming& setter, float speed) {
    if (!cycle.has(LaneAction::Lift) || !cycle.has(LaneAction::Sweep) || !cycle.has(LaneAction::Rack)) return false;
    if (speed <= 0.0f) return false;
    const float lift = cycle.secondsTo(LaneAction::Lift), sweep = cycle.secondsTo(LaneAction::Sweep);
    const float rack = cycle.secondsTo(LaneAction::Rack);
    return lift + setter.setEnd / speed <= sweep && sweep + setter.sweepEnd / speed <= rack;
}

bool isPitTrigger(std::string_view id) { return id.find("Pit") != std::string_view::npos; }

}  // namespace Alleycraft::rules
