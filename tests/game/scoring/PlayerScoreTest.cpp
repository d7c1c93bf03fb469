// The score keeper over the rules: balls filed by frame, running totals as they come, the best total
// and the perfect-game flag (whole games are scored in tests/rules).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/scoring/PlayerScore.h"

using Alleycraft::PlayerScore;

namespace {

struct Keeper {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    PlayerScore& score = engine.createObject("Scoreboard").addComponent<PlayerScore>();

    // Records balls frame by frame, as the scoreboard does.
    void frames(const std::vector<std::vector<int>>& balls, int firstFrame = 0) {
        for (size_t f = 0; f < balls.size(); ++f)
            for (int pins : balls[f]) score.addScore(pins, firstFrame + static_cast<int>(f));
    }
    std::vector<int> totals(int upTo = 9) {
        std::vector<int> out;
        for (int i = 0; i <= upTo; ++i) out.push_back(score.getScoreForFrame(i));
        return out;
    }
};

std::vector<std::vector<int>> repeat(std::vector<int> frame, int n, std::vector<int> last) {
    std::vector<std::vector<int>> out(static_cast<size_t>(n), frame);
    out.push_back(std::move(last));
    return out;
}

}  // namespace

TEST(PlayerScore, RunningTotalsWhileBonusesAreStillToCome) {
    struct Step {
        int pins, frame;
        std::vector<int> totals;  // frames 0..frame after this ball
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"7, 3, 4", {{7, 0, {7}}, {3, 0, {10}}, {4, 1, {14, 18}}}},
        {"10, 3, 4", {{10, 0, {10}}, {3, 1, {13, 16}}, {4, 1, {17, 24}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper k;
        for (const Step& s : c.steps) {
            k.score.addScore(s.pins, s.frame);
            EXPECT_EQ(k.totals(s.frame), s.totals);
        }
    }
}

TEST(PlayerScore, ElevenStrikesShow290AndThePerfectGameComesWithTheTwelfth) {
    Keeper k;
    k.frames(repeat({10}, 9, {10, 10}));
    EXPECT_EQ(k.score.getScoreForFrame(9), 290);
    EXPECT_FALSE(k.score.hasPerfectGame());
    k.score.addScore(10, 9);
    EXPECT_EQ(k.score.getScoreForFrame(9), 300);
    EXPECT_TRUE(k.score.hasPerfectGame());
}

TEST(PlayerScore, BestTotalNeverDecreasesAndEarlierFramesGainTheirBonus) {
    Keeper k;
    k.frames({{10}, {3}});
    EXPECT_EQ(k.score.getScoreForFrame(1), 16);
    k.score.addScore(4, 1);
    EXPECT_EQ(k.score.getScoreForFrame(0), 17);  // the strike's bonus is complete now
    EXPECT_EQ(k.score.getScore(), 17);
    EXPECT_EQ(k.score.getScoreForFrame(1), 24);
    EXPECT_EQ(k.score.getScoreForFrame(0), 17);
    EXPECT_EQ(k.score.getScore(), 24);
}

TEST(PlayerScore, FrameWithoutABallCountsTheBallsBeforeIt) {
    Keeper k;
    EXPECT_EQ(k.score.getScoreForFrame(0), 0);
    k.frames({{7, 2}, {10}});
    EXPECT_EQ(k.score.getScoreForFrame(5), 19);
}
