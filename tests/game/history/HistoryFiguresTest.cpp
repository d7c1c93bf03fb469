// The history's figures for small histories worked out by hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/history/HistoryFigures.h"

using namespace Alleycraft;

namespace {

PinMask pins(std::initializer_list<int> standing) {
    PinMask m = 0;
    for (int p : standing) m |= 1 << (p - 1);
    return m;
}

// One person's game from its rolls, split into frames by the ten-pin rules; `leaves` gives the pins
// standing after the first ball of some frames (from 0), the rest are left unknown.
GameRecord game(const std::vector<int>& rolls, const std::map<int, PinMask>& leaves = {}, bool computer = false) {
    GameRecord g;
    g.computer = computer;
    std::size_t i = 0;
    for (int f = 0; f < 10 && i < rolls.size(); ++f) {
        const int balls = f == 9 ? static_cast<int>(rolls.size() - i) : rolls[i] == 10 ? 1 : 2;
        for (int b = 1; b <= balls && i < rolls.size(); ++b, ++i) {
            BallRecord r;
            r.frame = f;
            r.ball = b;
            r.pins = rolls[i];
            if (b == 1 && leaves.count(f)) r.standing = leaves.at(f);
            g.balls.push_back(r);
        }
    }
    for (int p : rolls) g.total += p;  // bonuses are added by the case where they matter
    return g;
}

MatchRecord match(std::vector<GameRecord> games, int alley = 1, std::string opponent = "solo") {
    MatchRecord m;
    m.alley = alley;
    m.opponent = std::move(opponent);
    m.games = std::move(games);
    return m;
}

std::vector<int> repeat(std::vector<int> frame, int times, std::vector<int> tail = {}) {
    std::vector<int> rolls;
    for (int i = 0; i < times; ++i) rolls.insert(rolls.end(), frame.begin(), frame.end());
    rolls.insert(rolls.end(), tail.begin(), tail.end());
    return rolls;
}

GameRecord withTotal(GameRecord g, int total) {
    g.total = total;
    return g;
}

struct FiguresCase {
    const char* name;
    std::vector<MatchRecord> history;
    int alley;             // the filter's, 0 for every alley
    const char* opponent;  // the filter's, "" for every opponent
    std::string expected;
};

std::string lines(std::initializer_list<const char*> values) {
    static const char* names[] = {"games",
                                  "average",
                                  "high game",
                                  "best series",
                                  "strike %",
                                  "spare %",
                                  "open frames",
                                  "first-ball average",
                                  "splits left",
                                  "splits converted",
                                  "single-pin spares left",
                                  "single-pin spares converted"};
    std::string s;
    std::size_t i = 0;
    for (const char* v : values) s += std::string(names[i++]) + ": " + v + "\n";
    return s;
}

// Frames 1-3 of the splits game: a 7-10 converted, a 2-8 (one pin behind the other: no split)
// converted, a 5-6 left open; then seven 9-0 frames leaving the 10 pin.
GameRecord splitsGame() {
    std::map<int, PinMask> leaves = {{0, pins({7, 10})}, {1, pins({2, 8})}, {2, pins({5, 6})}};
    for (int f = 3; f < 10; ++f) leaves[f] = pins({10});
    return withTotal(game({8, 2, 8, 2, 8, 1, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0}, leaves), 108);
}

class Figures : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(Figures, AgreeWithTheSumsWorkedOutByHand) {
    const FiguresCase& c = GetParam();
    HistoryFilter filter;
    filter.alley = c.alley;
    filter.opponent = c.opponent;
    EXPECT_EQ(formatFigures(computeFigures(c.history, filter)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, Figures,
    ::testing::Values(
        // Twelve strikes: twelve chances, no spare chance at all.
        FiguresCase{"PerfectGame",
                    {match({withTotal(game(repeat({10}, 12)), 300)})},
                    0,
                    "",
                    lines({"1", "300.0", "300", "-", "100.0", "-", "0", "10.0", "0", "0", "0", "0"})},
        // 5/ ten times and a 5: the bonus ball after the tenth spare is a strike chance too.
        FiguresCase{"AllSpares",
                    {match({withTotal(game(repeat({5, 5}, 10, {5})), 150)})},
                    0,
                    "",
                    lines({"1", "150.0", "150", "-", "0.0", "100.0", "0", "5.0", "0", "0", "0", "0"})},
        // 9-0 ten times, the 10 pin left each time.
        FiguresCase{"AllOpens",
                    {match({withTotal(game(repeat({9, 0}, 10), {{0, pins({10})}}), 90)})},
                    0,
                    "",
                    lines({"1", "90.0", "90", "-", "0.0", "0.0", "10", "9.0", "0", "0", "10", "0"})},
        FiguresCase{"SplitsAndConversions",
                    {match({splitsGame()})},
                    0,
                    "",
                    lines({"1", "108.0", "108", "-", "0.0", "20.0", "8", "8.7", "2", "1", "7", "0"})},
        // Nine 9-0 frames, then X X X: three more chances, all struck.
        FiguresCase{"TenthFrameBonusStrikes",
                    {match({withTotal(game(repeat({9, 0}, 9, {10, 10, 10})), 111)})},
                    0,
                    "",
                    lines({"1", "111.0", "111", "-", "25.0", "0.0", "9", "9.1", "0", "0", "9", "0"})},
        // X 9 1 in the tenth: the 9 is bowled at a fresh rack (a chance), the 1 is not.
        FiguresCase{"TenthFrameStrikeThenNine",
                    {match({withTotal(game(repeat({9, 0}, 9, {10, 9, 1})), 101)})},
                    0,
                    "",
                    lines({"1", "101.0", "101", "-", "9.1", "0.0", "9", "9.1", "0", "0", "9", "0"})},
        // Three games in a row make a series; the computer's game is no figure of the player's.
        FiguresCase{
            "ThreeGamesAndTheComputer",
            {match({withTotal(game(repeat({5, 5}, 10, {5})), 150), withTotal(game(repeat({10}, 12), {}, true), 300)}, 1,
                   "computer"),
             match({withTotal(game(repeat({9, 0}, 10)), 90)}, 2), match({withTotal(game(repeat({10}, 12)), 300)}, 2)},
            0,
            "",
            lines({"3", "180.0", "300", "540", "36.4", "50.0", "10", "8.0", "0", "0", "10", "0"})},
        FiguresCase{"FilteredByAlley",
                    {match({withTotal(game(repeat({5, 5}, 10, {5})), 150)}, 1),
                     match({withTotal(game(repeat({9, 0}, 10)), 90)}, 2)},
                    2,
                    "",
                    lines({"1", "90.0", "90", "-", "0.0", "0.0", "10", "9.0", "0", "0", "10", "0"})},
        FiguresCase{"FilteredByOpponent",
                    {match({withTotal(game(repeat({5, 5}, 10, {5})), 150)}, 1, "computer"),
                     match({withTotal(game(repeat({9, 0}, 10)), 90)}, 1, "solo")},
                    0,
                    "computer",
                    lines({"1", "150.0", "150", "-", "0.0", "100.0", "0", "5.0", "0", "0", "0", "0"})},
        FiguresCase{"NoGames", {}, 0, "", lines({"0", "-", "-", "-", "-", "-", "0", "-", "0", "0", "0", "0"})}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) { return std::string(info.param.name); });

struct LeaveCase {
    std::vector<int> standing;
    bool split;
};

TEST(Split, FollowsTheRulesForLeavesWithTheHeadPinDown) {
    const std::vector<LeaveCase> cases = {
        {{7, 10}, true},     {{4, 6}, true},        {{3, 10}, true},    {{2, 7}, true},  {{5, 6}, true},
        {{4, 5}, true},      {{9, 10}, true},       {{7, 8, 10}, true}, {{2, 8}, false}, {{3, 9}, false},
        {{6, 10}, false},    {{4, 7}, false},       {{2, 4, 5}, false}, {{10}, false},   {{1, 7}, false},
        {{1, 2, 10}, false}, {{2, 4, 5, 8}, false}, {{}, false},
    };
    for (const LeaveCase& c : cases) {
        PinMask m = 0;
        for (int p : c.standing) m |= 1 << (p - 1);
        std::string leave;
        for (int p : c.standing) leave += std::to_string(p) + " ";
        EXPECT_EQ(isSplit(m), c.split) << "leave " << leave;
    }
    EXPECT_FALSE(isSplit(UNKNOWN_PINS));
}

TEST(PinLeftShares, CountEachPinOverTheFirstBallsWhoseLeaveIsKnown) {
    // Frames 1 and 2 known (the 7-10, then the 10 alone); the rest unknown.
    const HistoryFigures f =
        computeFigures({match({game(repeat({8, 2}, 10, {8}), {{0, pins({7, 10})}, {1, pins({10})}})})});
    EXPECT_EQ(f.leaveBalls, 2);
    const std::array<float, 10> shares = pinLeftShares(f);
    EXPECT_FLOAT_EQ(shares[9], 1.0f);
    EXPECT_FLOAT_EQ(shares[6], 0.5f);
    EXPECT_FLOAT_EQ(shares[0], 0.0f);
}

}  // namespace
