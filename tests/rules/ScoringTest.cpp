// Ten-pin scoring over the balls alone: totals of whole games, running totals while bonuses are still
// to come, the marks of each frame's balls, and which frames' totals are final.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/Scoring.h"

using namespace Alleycraft::rules;

namespace {

// Builds a whole game's balls: the same frame n times, then the last frame with its extra balls.
// For example {10}, 9, {10, 10, 10} gives 12 balls, and {0, 0}, 9, {10, 5, 3} gives 21.
std::vector<int> repeat(std::vector<int> frame, int n, std::vector<int> last) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), frame.begin(), frame.end());
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

// The ten running totals of a game in which each frame is worth the same: steps(30) runs 30, 60,
// up to 300.
std::vector<int> steps(int step) {
    std::vector<int> out;
    for (int i = 1; i <= 10; ++i) out.push_back(step * i);
    return out;
}

// One entry per frame on the sheet, so comparing the result also checks how many frames the balls
// began.
std::vector<int> totals(const std::vector<Frame>& sheet) {
    std::vector<int> out;
    for (const Frame& f : sheet) out.push_back(f.total);
    return out;
}

// Each frame's marks joined by spaces, frames by " | ".
std::string marks(const std::vector<Frame>& sheet) {
    std::string out;
    for (const Frame& f : sheet) {
        if (!out.empty()) out += " | ";
        // The space goes before each mark but the first, so balls 7, 2, 9 read "7 2 | 9".
        for (size_t i = 0; i < f.marks.size(); ++i) out += (i ? " " : "") + f.marks[i];
    }
    return out;
}

// One letter per frame in order, y where the total is final: "yn" is a settled first frame and an
// open second.
std::string resolved(const std::vector<Frame>& sheet) {
    std::string out;
    for (const Frame& f : sheet) out += f.resolved ? 'y' : 'n';
    return out;
}

}  // namespace

TEST(Scoring, WholeGames) {
    // Totals accumulate, so a frame's own score is the difference from its neighbour: with eleven
    // strikes and a 9 the last frame adds 10 + 10 + 9 = 29 to 270, giving 299.
    struct Case {
        const char* name;
        std::vector<int> rolls;
        std::vector<int> totals;
    } cases[] = {
        {"twelve strikes", repeat({10}, 9, {10, 10, 10}), steps(30)},
        {"eleven strikes and 9", repeat({10}, 9, {10, 10, 9}), {30, 60, 90, 120, 150, 180, 210, 240, 270, 299}},
        {"all spares of 5", repeat({5, 5}, 9, {5, 5, 5}), steps(15)},
        {"open 3 and 4", repeat({3, 4}, 9, {3, 4}), steps(7)},
        {"all gutters", repeat({0, 0}, 9, {0, 0}), std::vector<int>(10, 0)},
        {"last frame 10 5 3", repeat({0, 0}, 9, {10, 5, 3}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 18}},
        {"last frame 7 3 5", repeat({0, 0}, 9, {7, 3, 5}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 15}},
        {"last frame 3 4", repeat({0, 0}, 9, {3, 4}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Frame> sheet = scoreSheet(c.rolls);
        EXPECT_EQ(totals(sheet), c.totals);
        // Ten letters also require exactly ten frames, extra balls or not.
        EXPECT_EQ(resolved(sheet), "yyyyyyyyyy");
    }
}

TEST(Scoring, RunningTotalsWhileBonusesAreStillToCome) {
    // A total counts the bonus balls bowled so far. After 10, 3 the strike stands at 13 and the
    // next frame at 13 + 3 = 16, both open; a 4 then adds to both frames, making 17 and 17 + 7 =
    // 24, both final. Three strikes give 30, then 30 + 20 = 50, then 60, with only the first
    // final.
    struct Case {
        std::vector<int> rolls;
        std::vector<int> totals;
        std::string resolved;
    } cases[] = {
        {{7}, {7}, "n"},
        {{7, 3}, {10}, "n"},
        {{7, 3, 4}, {14, 18}, "yn"},
        {{7, 2}, {9}, "y"},
        {{10}, {10}, "n"},
        {{10, 3}, {13, 16}, "nn"},
        {{10, 3, 4}, {17, 24}, "yy"},
        {{10, 10}, {20, 30}, "nn"},
        {{10, 10, 10}, {30, 50, 60}, "ynn"},
        {repeat({10}, 9, {10, 10}), {30, 60, 90, 120, 150, 180, 210, 240, 270, 290}, "yyyyyyyyyn"},
        {repeat({0, 0}, 9, {7, 3}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, "yyyyyyyyyn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rolls));
        const std::vector<Frame> sheet = scoreSheet(c.rolls);
        EXPECT_EQ(totals(sheet), c.totals);
        EXPECT_EQ(resolved(sheet), c.resolved);
    }
}

TEST(Scoring, MarksEachBallByTheRackItFaced) {
    // Ten pins are a strike only on a fresh rack: 0 then 10 reads "0 /". In the last frame a
    // strike or spare brings a fresh rack, so 10, 7, 3 reads "X 7 /" and 7, 3, 10 reads "7 / X".
    struct Case {
        std::vector<int> rolls;
        std::string marks;
    } cases[] = {
        {{10, 7, 3, 0, 10, 0, 0}, "X | 7 / | 0 / | 0 0"},
        {{7, 2, 9}, "7 2 | 9"},
        {repeat({0, 0}, 9, {10, 10, 10}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | X X X"},
        {repeat({0, 0}, 9, {10, 7, 3}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | X 7 /"},
        {repeat({0, 0}, 9, {7, 3, 10}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 7 / X"},
        {repeat({0, 0}, 9, {0, 10, 5}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 / 5"},
        {repeat({0, 0}, 9, {10, 10, 7}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | X X 7"},
        {repeat({0, 0}, 9, {10, 0, 10}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | X 0 /"},
        {repeat({0, 0}, 9, {3, 4}), "0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 0 0 | 3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        EXPECT_EQ(marks(scoreSheet(c.rolls)), c.marks);
    }
}

TEST(Scoring, TheTenthFramesExtraBallsBeginNoFrames) {
    const std::vector<Frame> sheet = scoreSheet(repeat({10}, 9, {10, 10, 10}));
    // ASSERT rather than EXPECT, because back() on an empty sheet would be undefined.
    ASSERT_EQ(sheet.size(), 10u);
    EXPECT_EQ(sheet.back().pins, (std::vector<int>{10, 10, 10}));
    // Rolls count from zero: nine strikes use rolls 0 to 8.
    EXPECT_EQ(sheet.back().firstRoll, 9);
    // The frame's own 30 pins, not the running total of 300.
    EXPECT_EQ(sheet.back().score, 30);
    // No balls give no frames at all, rather than one empty frame.
    EXPECT_TRUE(scoreSheet({}).empty());
}

TEST(Scoring, RackAfterEachBall) {
    // A default Rack is the fresh one with all ten standing. {10, false} also has ten standing but
    // has been bowled at, which is what turns the same ten pins from a strike into a spare.
    struct Case {
        Rack before;
        int pins;
        Mark mark;
        Rack after;
    } cases[] = {
        {{}, 10, Mark::Strike, {}},
        {{}, 7, Mark::Count, {3, false}},
        {{}, 0, Mark::Count, {10, false}},
        {{3, false}, 3, Mark::Spare, {}},
        {{3, false}, 1, Mark::Count, {2, false}},
        {{10, false}, 10, Mark::Spare, {}},  // a first ball of none, then all ten
        {{3, false}, 5, Mark::Count, {}},    // more than stood: the rack is bare all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.standing) + (c.before.fresh ? " fresh, " : " left, ") +
                     std::to_string(c.pins));
        EXPECT_EQ(c.before.markOf(c.pins), c.mark);
        EXPECT_EQ(c.before.after(c.pins), c.after);
    }
    // The pin count shows only in a plain count; a spare of 4 is still "/", and a ball that hits
    // nothing is written "0".
    EXPECT_EQ(markText(Mark::Strike, 10), "X");
    EXPECT_EQ(markText(Mark::Spare, 4), "/");
    EXPECT_EQ(markText(Mark::Count, 0), "0");
}
