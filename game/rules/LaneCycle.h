#pragma once
// The lane's timed cycle after a ball, and the pin setter's timing within it: the one table of
// times and actions that both the scored match (GameScript) and the practice lane (DummyScene) run.
// Every wait of that cycle, and every keyframe time of the setter's motions, is here.
//
// Each wait is counted from the step before (the first from the ball reaching the pit):
//
//                                                                     Classic          Quick
//   step     what happens                                          match  practice  match  practice
//   Lift     setPins(true): the standing pins held; the ball       3.0 s  2.0 s     1.0 s  1.0 s
//            is scored (match)
//   Sweep    sweepPins(): the bar clears the deck                  2.0 s  2.5 s     0.4 s  0.4 s
//   FadeOut  fadeOut()                                             2.0 s  none      0.35 s none
//   Rack     the match: fadeIn(), the rack, the turn,              2.5 s  3.5 s     0.35 s 0.7 s
//            setPins(false), resetPlayer, the next ball's title;
//            practice: the rack, resetPlayer(0)
//   in all   from the pit to the next ball                         9.5 s  8.0 s     2.1 s  2.1 s
//
// Quick runs the same steps in the same order in 2.1 s (with the ball's roll, about 5 s a ball),
// the setter's motions QUICK_SETTER_SPEED times as fast, and too short a fade to darken the lane.
//
// The match's first wait is GameScript::timeToWaitBeforeResettingPins + 1 s; that field's default
// comes from this table. A cycle is a value (LaneCycle): a pace may scale its waits, as long as the
// setter's motions still fit (setterFits).

#include <string_view>
#include <vector>

namespace Alleycraft::rules {

enum class LaneAction { Lift, Sweep, FadeOut, Rack };

/// Which flow runs the lane.
enum class Lane { Match, Practice };

/// A lane without this step.
inline constexpr float NOT_ON_THIS_LANE = -1.0f;

/// How long the lane takes over a ball: "Classic" is the lane's own timing, "Quick" hurries every wait.
enum class Pace { Classic, Quick };

/// One row of the cycle: its action, and its wait in seconds after the step before (the first step:
/// after the ball reached the pit), per lane, at the classic pace and at the quick one.
struct LaneCycleRow {
    LaneAction action;
    float match;
    float practice;
    float quickMatch;
    float quickPractice;
};

/// The cycle, in order.
inline constexpr LaneCycleRow LANE_CYCLE[] = {
    {LaneAction::Lift, 3.0f, 2.0f, 1.0f, 1.0f},
    {LaneAction::Sweep, 2.0f, 2.5f, 0.4f, 0.4f},
    {LaneAction::FadeOut, 2.0f, NOT_ON_THIS_LANE, 0.35f, NOT_ON_THIS_LANE},
    {LaneAction::Rack, 2.5f, 3.5f, 0.35f, 0.7f},
};

/// How many times as fast the pin setter moves at the quick pace.
inline constexpr float QUICK_SETTER_SPEED = 5.0f;

/// The pin setter's two motions, in seconds from the start of each. Setting (setPins): the table
/// comes down over the rack, stays a moment and rises again. Sweeping (sweepPins): the table grips
/// the standing pins' tops, lifts them clear while the bar drops in front of the pins, pushes to the
/// back of the deck and returns; then the table sets the pins down again and rises.
struct SetterTiming {
    float tableDown = 0.8f;  // setting: the table is down at the pins
    float tableUp = 1.2f;    // setting: it starts to rise
    float setEnd = 2.0f;     // setting: back up, the motion is over

    float gripped = 0.4f;   // sweep: the table holds the standing pins' tops
    float lifted = 0.8f;    // sweep: they are lifted clear
    float lowering = 2.6f;  // sweep: the table starts to set them down
    float setDown = 3.0f;   // sweep: they stand on their spots again
    float sweepEnd = 3.4f;  // sweep: the table is back up, the motion is over

    float barDown = 0.7f;   // the bar has dropped in front of the pins
    float barBack = 1.7f;   // it has pushed to the back of the deck
    float barFront = 2.3f;  // it is back in front of the pins
    float barUp = 2.6f;     // it is raised again
};
inline constexpr SetterTiming SETTER_TIMING{};

struct LaneStep {
    LaneAction action;
    float seconds;  // after the step before (the first: after the ball reached the pit)

    bool operator==(const LaneStep&) const = default;
};

/// One lane's cycle: its steps in order.
struct LaneCycle {
    std::vector<LaneStep> steps;

    /// Seconds from the ball reaching the pit to `action` (the whole cycle when the lane has no
    /// such step).
    float secondsTo(LaneAction action) const;
    /// Seconds from the pit to the end of the cycle: the next ball may be bowled.
    float seconds() const;
    bool has(LaneAction action) const;
};

/// The cycle `lane` runs at `pace`, from the table.
LaneCycle laneCycle(Lane lane, Pace pace = Pace::Classic);

/// Whether the setter's motions, played `speed` times as fast, fit in `cycle`: the setting motion is
/// over by the sweep, and the sweep is over by the rack change.
bool setterFits(const LaneCycle& cycle, const SetterTiming& setter = SETTER_TIMING, float speed = 1.0f);

/// How fast the setter moves at `pace` (1 at the classic pace).
inline constexpr float setterSpeed(Pace pace) { return pace == Pace::Quick ? QUICK_SETTER_SPEED : 1.0f; }

/// Whether a lane trigger's identifier marks the ball's arrival in the pit (it contains "Pit"; the
/// slow zone before the pins shares the event).
bool isPitTrigger(std::string_view id);

}  // namespace Alleycraft::rules
