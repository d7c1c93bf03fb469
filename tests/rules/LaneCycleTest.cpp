// The lane's cycle table: both lanes give the pin setter's motions the time they take, a cycle
// squeezed too far does not, and only a pit trigger starts the cycle.

#include <gtest/gtest.h>

#include "game/rules/LaneCycle.h"

using namespace Alleycraft::rules;

TEST(LaneCycle, EachLaneRunsItsColumnOfTheTable) {
    const LaneCycle match = laneCycle(Lane::Match), practice = laneCycle(Lane::Practice);
    // Vector equality checks the order of the steps as well as their times. The floats can be
    // compared exactly because 3, 2 and 2.5 have exact binary forms.
    EXPECT_EQ(match.steps, (std::vector<LaneStep>{{LaneAction::Lift, 3.0f},
                                                  {LaneAction::Sweep, 2.0f},
                                                  {LaneAction::FadeOut, 2.0f},
                                                  {LaneAction::Rack, 2.5f}}));
    EXPECT_FALSE(practice.has(LaneAction::FadeOut));
    // The sum of the four steps above: 3 + 2 + 2 + 2.5.
    EXPECT_FLOAT_EQ(match.seconds(), 9.5f);
    EXPECT_FLOAT_EQ(practice.secondsTo(LaneAction::Sweep), 4.5f);
    EXPECT_FLOAT_EQ(practice.seconds(), 8.0f);
}

TEST(LaneCycle, TheSetterMustFinishEachMotionBeforeTheNextStep) {
    // The cycle is taken by value, so only the copy is scaled; every step shrinks by the same
    // factor and the order stays.
    auto scaled = [](LaneCycle c, float by) {
        for (LaneStep& s : c.steps) s.seconds *= by;
        return c;
    };
    // The scaled rows bound the slack: practice takes 8.0 s in all and no longer fits at 7.2 s.
    // The last row has 7 s but nothing that sweeps, so time alone is not enough.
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

TEST(LaneCycle, TheQuickPaceRunsTheSameStepsInUnderThreeSecondsWithAFasterSetter) {
    for (Lane lane : {Lane::Match, Lane::Practice}) {
        SCOPED_TRACE(lane == Lane::Match ? "match" : "practice");
        const LaneCycle classic = laneCycle(lane), quick = laneCycle(lane, Pace::Quick);
        // ASSERT leaves the test here on a mismatch, since the loop below indexes both lists by
        // the quick one's size.
        ASSERT_EQ(quick.steps.size(), classic.steps.size());
        for (size_t i = 0; i < quick.steps.size(); ++i) {
            EXPECT_EQ(quick.steps[i].action, classic.steps[i].action);
            EXPECT_LT(quick.steps[i].seconds, classic.steps[i].seconds);
        }
        // With a roll of about 2.2 s to the pit and a margin for a slow ball, under 6 s a ball.
        EXPECT_LE(quick.seconds(), 3.0f);
        // This check and the next differ only in the setter's speed, so together they show that
        // the quick cycle depends on it.
        EXPECT_TRUE(setterFits(quick, SETTER_TIMING, setterSpeed(Pace::Quick)));
        EXPECT_FALSE(setterFits(quick, SETTER_TIMING, 1.0f)) << "the setter must hurry too";
    }
}

TEST(LaneCycle, OnlyAPitTriggerStartsTheCycle) {
    // Two different names count as a pit, so the test cannot be a comparison with one fixed name.
    EXPECT_TRUE(isPitTrigger("bowlingPit"));
    EXPECT_TRUE(isPitTrigger("Pit"));
    EXPECT_FALSE(isPitTrigger("ballSlow"));
    EXPECT_FALSE(isPitTrigger("bowlingpit"));  // case-sensitive
    EXPECT_FALSE(isPitTrigger(""));
}
