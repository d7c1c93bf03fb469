// The lane's cycle table: both lanes give the pin setter's motions the time they take, a cycle
// squeezed too far does not, and only a pit trigger starts the cycle.

#include <gtest/gtest.h>

#include "game/rules/LaneCycle.h"

using namespace Alleycraft::rules;

TEST(LaneCycle, EachLaneRunsItsColumnOfTheTable) {
    const LaneCycle match = laneCycle(Lane::Match), practice = laneCycle(Lane::Practice);
    EXPECT_EQ(match.steps, (std::vector<LaneStep>{{LaneAction::Lift, 3.0f},
                                                  {LaneAction::Sweep, 2.0f},
                                                  {LaneAction::FadeOut, 2.0f},
                                                  {LaneAction::Rack, 2.5f}}));
    EXPECT_FALSE(practice.has(LaneAction::FadeOut));
    EXPECT_FLOAT_EQ(match.seconds(), 9.5f);
    EXPECT_FLOAT_EQ(practice.secondsTo(LaneAction::Sweep), 4.5f);
    EXPECT_FLOAT_EQ(practice.seconds(), 8.0f);
}

TEST(LaneCycle, TheSetterMustFinishEachMotionBeforeTheNextStep) {
    auto scaled = [](LaneCycle c, float by) {
        for (LaneStep& s : c.steps) s.seconds *= by;
        return c;
    };
    struct Case {
        const char* name;
        LaneCycle cycle;
        bool fits;
    } cases[] = {
        {"match", laneCycle(Lane::Match), true},
        {"practice", laneCycle(Lane::Practice), true},
        {"match at half time: the rack changes mid-sweep", scaled(laneCycle(Lane::Match), 0.5f), false},
        {"practice a tenth quicker: the sweep overruns", scaled(laneCycle(Lane::Practice), 0.9f), false},
        {"no sweep at all", LaneCycle{{{LaneAction::Lift, 2.0f}, {LaneAction::Rack, 5.0f}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setterFits(c.cycle), c.fits);
    }
}

TEST(LaneCycle, OnlyAPitTriggerStartsTheCycle) {
    EXPECT_TRUE(isPitTrigger("bowlingPit"));
    EXPECT_TRUE(isPitTrigger("Pit"));
    EXPECT_FALSE(isPitTrigger("ballSlow"));
    EXPECT_FALSE(isPitTrigger("bowlingpit"));  // case-sensitive
    EXPECT_FALSE(isPitTrigger(""));
}
