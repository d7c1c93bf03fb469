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

LaneCycle laneCycle(Lane lane) {
    LaneCycle cycle;
    for (const LaneCycleRow& row : LANE_CYCLE) {
        const float seconds = lane == Lane::Match ? row.match : row.practice;
        if (seconds != NOT_ON_THIS_LANE) cycle.steps.push_back({row.action, seconds});
    }
    return cycle;
}

bool setterFits(const LaneCycle& cycle, const SetterTiming& setter) {
    if (!cycle.has(LaneAction::Lift) || !cycle.has(LaneAction::Sweep) || !cycle.has(LaneAction::Rack)) return false;
    const float lift = cycle.secondsTo(LaneAction::Lift), sweep = cycle.secondsTo(LaneAction::Sweep);
    const float rack = cycle.secondsTo(LaneAction::Rack);
    return lift + setter.setEnd <= sweep && sweep + setter.sweepEnd <= rack;
}

bool isPitTrigger(std::string_view id) { return id.find("Pit") != std::string_view::npos; }

}  // namespace Alleycraft::rules
