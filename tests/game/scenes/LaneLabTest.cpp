// Pin action through the lab's own code: real lane, real rack, real Bullet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/history/HistoryFigures.h"
#include "game/scenes/LaneLab.h"

using namespace Alleycraft;

namespace {
const std::vector<int> ALL_TEN = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

TEST(LaneLab, AGutterBallLeavesAllTen) {
    for (float x : {0.65f, -0.65f}) {
        const LaneLabResult r = LaneLab::roll(x, 0.0f, 7.5f);
        EXPECT_TRUE(r.reachedPit) << x;
        EXPECT_EQ(r.standing, ALL_TEN) << x;
        EXPECT_EQ(r.down, 0) << x;
    }
}

TEST(LaneLab, ARackLeftAloneStaysUp) {
    const LaneLabResult r = LaneLab::leaveStanding(10.0f);
    EXPECT_EQ(r.standing, ALL_TEN);
    EXPECT_EQ(r.down, 0);
}

TEST(LaneLab, APocketBallAtSixDegreesStrikesMostOfTheTime) {
    int strikes = 0, rolls = 0;
    for (float x : {0.065f, 0.068f})
        for (float angle : {-6.25f, -6.0f, -5.75f}) {
            const LaneLabResult r = LaneLab::roll(x, angle, 7.5f);
            ++rolls;
            strikes += r.standing.empty();
            EXPECT_EQ(r.down, 10 - static_cast<int>(r.standing.size()));  // one report per fallen pin
            EXPECT_FALSE(r.ballLeftPit);  // the pins in the pit give way: nothing throws the ball back
        }
    EXPECT_GE(strikes, 4) << "of " << rolls;
}

TEST(LaneLab, AHeadOnBallSplitsTheRack) {
    // Full on the head pin, straight or nearly, the ball drives through the middle: the head pin
    // and the 5 go, and what stands is a split (4-6-7-10 and 4-6 today).
    for (float angle : {0.0f, -2.0f}) {
        const LaneLabResult r = LaneLab::roll(0.0f, angle, 7.5f);
        const auto up = [&](int pin) { return std::count(r.standing.begin(), r.standing.end(), pin) == 1; };
        EXPECT_FALSE(up(1)) << angle;
        EXPECT_FALSE(up(5)) << angle;
        PinMask standing = 0;
        for (int pin : r.standing) standing |= 1 << (pin - 1);
        EXPECT_TRUE(isSplit(standing)) << angle;
    }
}

TEST(LaneLab, AtElevenMetresPerSecondTheBallNeverPassesThroughAPin) {
    // Straight down each column: the first pin in the ball's way (1, 3, 6, 10) must go.
    struct Line {
        float x;
        int firstPin;
    };
    for (const Line l : {Line{0.0f, 1}, Line{0.1524f, 3}, Line{0.3048f, 6}, Line{0.4572f, 10}}) {
        const LaneLabResult r = LaneLab::roll(l.x, 0.0f, 11.0f);
        EXPECT_TRUE(r.reachedPit) << l.x;
        EXPECT_FALSE(r.ballLeftPit) << l.x;
        EXPECT_EQ(std::count(r.standing.begin(), r.standing.end(), l.firstPin), 0) << l.x;
    }
}

TEST(LaneLab, SameArgumentsSameResult) {
    const LaneLabResult a = LaneLab::roll(0.11f, -6.0f, 7.5f), b = LaneLab::roll(0.11f, -6.0f, 7.5f);
    EXPECT_EQ(a.standing, b.standing);
    EXPECT_EQ(a.down, b.down);
    EXPECT_EQ(a.seconds, b.seconds);
}

TEST(LaneLab, FormatsAndParsesItsLines) {
    LaneLabResult seven10;
    seven10.standing = {7, 10};
    seven10.down = 8;
    EXPECT_EQ(LaneLab::format(seven10), "standing: 7-10\ndown: 8\n");
    LaneLabResult strike;
    strike.down = 10;
    EXPECT_EQ(LaneLab::format(strike), "standing: -\ndown: 10\n");
    const auto ok = LaneLab::parseArguments("0.068,-6,7.5");
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->x, 0.068f);
    EXPECT_FLOAT_EQ(ok->angle, -6.0f);
    EXPECT_FLOAT_EQ(ok->speed, 7.5f);
    EXPECT_TRUE(LaneLab::parseArguments("0,0,30")) << "the fastest roll the lab still resolves";
    for (const char* bad : {"", "0.068,-6", "0.068,-6,7.5,1", "0.068;-6;7.5", "a,b,c", "0,0,0", "0,0,-3", "0,0,7x",
                            "0,0,30.5", "0,0,1e20"})
        EXPECT_FALSE(LaneLab::parseArguments(bad)) << bad;
}

// The --throw command ends a throw as soon as its printout is final: a strike, a leave whose fallen
// pins keep moving long after the ball, a ball into the gutter, a leave beside the 7 pin, a 10 left
// standing while fallen pins still tumble in the pit and rock in the far gutter.
TEST(LaneLab, AThrowEndedOnceItsPrintoutIsFinalPrintsWhatTheFullSettlePrints) {
    LaneLabOptions early;
    early.endWhenPrintoutFinal = true;
    const ThrowArguments lines[] = {
        {.board = 26.5f, .angle = -4.2f, .mph = 16.5f, .rpm = 375.0f, .rotation = 60.0f},
        {.board = 22.0f, .angle = -2.8f, .mph = 17.0f, .rpm = 350.0f, .rotation = 45.0f},
        {.board = 10.0f, .angle = 2.0f, .mph = 14.0f, .rpm = 250.0f, .rotation = 30.0f},
        {.board = 23.0f, .angle = -3.5f, .mph = 16.0f, .rpm = 300.0f, .rotation = 40.0f, .tilt = 15.0f},
        {.board = 17.5f, .angle = 0.0f, .mph = 17.0f, .rpm = 0.0f, .rotation = 0.0f}};
    for (const ThrowArguments& a : lines) {
        const ThrowResult full = LaneLab::throwBall(a), ended = LaneLab::throwBall(a, early);
        EXPECT_EQ(LaneLab::formatThrow(ended, a.rotation), LaneLab::formatThrow(full, a.rotation)) << a.board;
        EXPECT_LE(ended.pins.seconds, full.pins.seconds) << a.board;
    }
    // The strike is final as the ball reaches the pit, three seconds before the full settle ends.
    const ThrowResult strike = LaneLab::throwBall(lines[0], early);
    EXPECT_TRUE(strike.pins.standing.empty());
    EXPECT_LT(strike.pins.seconds, LaneLab::throwBall(lines[0]).pins.seconds - 2.0);
}
