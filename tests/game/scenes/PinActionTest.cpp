// Fixed lines of bench_hook's pin-action map, thrown from the foul line through the real lane and the
// real rack in Bullet. Single throws into the rack are chaotic (a thousandth of a degree can turn a
// strike into a 10), so each target is kept by a small group of lines around it, as the map counts it:
// pocket hits carry, the strike is the ball's 1-3-5-9, the ball leaves the deck near the middle, and a
// left-hander's mirror images carry as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/lane/BallTrack.h"
#include "game/lane/LaneAim.h"
#include "game/lane/OilPattern.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneLab.h"

using namespace Alleycraft;

namespace {

constexpr float MPH = LaneLab::MPS_PER_MPH;

bool has(const std::vector<int>& pins, int n) { return std::count(pins.begin(), pins.end(), n) == 1; }

int mirrorPin(int n) {
    static constexpr int M[11] = {0, 1, 3, 2, 6, 5, 4, 10, 9, 8, 7};
    return M[n];
}

struct Thrown {
    ThrowResult result;
    TrackMark entry, exit;
};

// 400 rpm at 60 degrees from board 23, aimed by the lane model at `target` (the map's "tweener+");
// `left` throws its mirror image.
Thrown hookInto(float target, float mph, bool left = false) {
    const BallSpin spin{400.0f, 60.0f, 12.0f};
    const auto angle = LaneAim::angleFor(OilPattern::house(40.0f), 23.0f, target, mph * MPH, spin);
    EXPECT_TRUE(angle) << target;
    ThrowArguments a{23.0f, angle.value_or(0.0f), mph, spin.rpm, spin.rotation, spin.tilt, 40.0f};
    if (left) a.board = 40.0f - a.board, a.angle = -a.angle, a.rotation = -a.rotation;
    Thrown t{LaneLab::throwBall(a), {}, {}};
    t.entry = BallTrack::arrival(t.result.track, LaneDimensions::HEAD_PIN_Z);
    t.exit = BallTrack::crossing(t.result.track, LaneDimensions::pinSpot(7).z);
    return t;
}

// The pocket group: boards 17.25 to 18, two speeds.
std::vector<Thrown> pocketGroup(bool left) {
    std::vector<Thrown> group;
    for (float target : {17.25f, 17.5f, 17.75f, 18.0f})
        for (float mph : {16.7f, 17.3f}) group.push_back(hookInto(target, mph, left));
    return group;
}

}  // namespace

TEST(PinAction, PocketHitsCarryWithTheBallsOwnOneThreeFiveNineAndLeaveTheDeckNearTheMiddle) {
    const std::vector<Thrown> group = pocketGroup(false);
    int strikes = 0, ballsOwn = 0;
    float exitSum = 0;
    for (const Thrown& t : group) {
        ASSERT_TRUE(t.entry.found && t.exit.found);
        EXPECT_GE(t.entry.heading, 4.0f);  // the pocket's 4-6 degrees
        EXPECT_LE(t.entry.heading, 6.0f);
        EXPECT_EQ(t.result.pins.down, 10 - static_cast<int>(t.result.pins.standing.size()));
        exitSum += t.exit.board;
        if (!t.result.pins.standing.empty()) continue;
        ++strikes;
        const std::vector<int>& met = t.result.pins.ballTouched;
        ballsOwn += has(met, 1) && has(met, 3) && has(met, 5) && has(met, 9);
    }
    // The map carries 82 % of 212 such hits; at least 70 % is the target.
    EXPECT_GE(strikes, 6) << "of " << group.size();
    EXPECT_GE(ballsOwn * 2, strikes);
    const float exit = exitSum / static_cast<float>(group.size());
    EXPECT_GE(exit, 17.0f);
    EXPECT_LE(exit, 21.0f);
}

TEST(PinAction, ALeftHandersMirrorImagesArriveMirroredAndCarryAsWell) {
    const std::vector<Thrown> right = pocketGroup(false), left = pocketGroup(true);
    int strikesRight = 0, strikesLeft = 0;
    for (size_t i = 0; i < right.size(); ++i) {
        ASSERT_TRUE(right[i].entry.found && left[i].entry.found);
        // The lane part is the exact mirror image; the rack only statistically (the solver).
        EXPECT_NEAR(40.0f - left[i].entry.board, right[i].entry.board, 1e-3f) << i;
        EXPECT_NEAR(-left[i].entry.heading, right[i].entry.heading, 1e-3f) << i;
        strikesRight += right[i].result.pins.standing.empty();
        strikesLeft += left[i].result.pins.standing.empty();
        // The ball meets the mirrored head pin and 3 (for a left-hander, the 2).
        for (int pin : {1, 3}) EXPECT_TRUE(has(left[i].result.pins.ballTouched, mirrorPin(pin))) << i << " " << pin;
    }
    EXPECT_GE(strikesLeft, 6) << "of " << left.size();
    EXPECT_LE(std::abs(strikesLeft - strikesRight), 2);
}
