// The frame-and-rack rules without any engine: what comes next after each ball (the rack, the turn,
// the end), frame by frame and in the last frame, for one and two players, and the practice lane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/Match.h"

using namespace Alleycraft::rules;

namespace {

// The steps as words: "clear", "rack", "turn<p>", "over", "log:<line>".
std::string words(const Steps& steps) {
    std::string out;
    for (const Step& s : steps) {
        if (!out.empty()) out += ' ';
        switch (s.kind) {
            case Step::Kind::RemovePins:
                out += "clear";
                break;
            case Step::Kind::ResetPins:
                out += "rack";
                break;
            case Step::Kind::PlayersTurn:
                out += "turn" + std::to_string(s.player);
                break;
            case Step::Kind::GameOver:
                out += "over";
                break;
            case Step::Kind::Log:
                out += "log:" + s.line;
                break;
        }
    }
    return out;
}

// A match that bowls balls of given pins and records what came next after each.
struct Game {
    Match match;
    MatchShape shape;
    bool perfect = false;  // what the sheet says of every player
    bool over = false;

    explicit Game(int players = 1, int lastFrame = 9) : shape{lastFrame, players} {}

    std::string bowl(int pins) {
        for (int i = 0; i < pins; ++i) match.pinDown();
        match.countBall();
        const Steps next = match.afterBall(shape, [this](int) { return perfect; });
        for (const Step& s : next) over = over || s.kind == Step::Kind::GameOver;
        return words(next);
    }
    void bowlAll(std::initializer_list<int> balls) {
        for (int pins : balls) bowl(pins);
    }
    void strikes(int n) {
        for (int i = 0; i < n; ++i) bowl(10);
    }
};

}  // namespace

TEST(Match, FramesBeforeTheLast) {
    struct Case {
        std::vector<int> balls;
        std::string next;  // after the last ball
        int frame, ball, turn;
    } cases[] = {
        {{7}, "clear", 0, 1, 0},
        {{7, 2}, "rack turn0", 1, 0, 0},
        {{6, 4}, "rack turn0", 1, 0, 0},
        {{0}, "clear", 0, 1, 0},
        {{10}, "turn0 rack", 1, 0, 0},  // a strike passes the turn before the fresh rack
        {{7, 2, 10}, "turn0 rack", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.balls));
        Game g;
        std::string next;
        for (int pins : c.balls) next = g.bowl(pins);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(g.match.frame(), c.frame);
        EXPECT_EQ(g.match.ball(), c.ball);
        EXPECT_EQ(g.match.player(), c.turn);
        EXPECT_EQ(g.match.pins(), 0);
    }
}

TEST(Match, TheLastFrameGrantsItsExtraBallsAtTheRightRack) {
    struct Case {
        std::vector<int> balls;
        std::vector<std::string> next;  // after each ball of the last frame
    } cases[] = {
        {{3, 4}, {"clear", "log:throw 2 m_score 4 + comboSccore7 m_prevScore 3 log:doGameOver0 over"}},
        {{10, 5, 3}, {"rack", "log:throw 2 m_score 5 + comboSccore15 m_prevScore 10 clear", "log:doGameOver0 over"}},
        {{10, 10, 3}, {"rack", "log:throw 2 m_score 10 + comboSccore20 m_prevScore 10 rack", "log:doGameOver0 over"}},
        {{6, 4, 8}, {"clear", "log:throw 2 m_score 4 + comboSccore10 m_prevScore 6 rack", "log:doGameOver0 over"}},
        {{0, 10, 5}, {"clear", "log:throw 2 m_score 10 + comboSccore10 m_prevScore 0 rack", "log:doGameOver0 over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.balls));
        Game g;
        g.strikes(9);
        ASSERT_EQ(g.match.frame(), 9);
        for (size_t i = 0; i < c.balls.size(); ++i) EXPECT_EQ(g.bowl(c.balls[i]), c.next[i]) << "ball " << i + 1;
        EXPECT_TRUE(g.over);
    }
}

TEST(Match, APerfectGameEndsThePlayersGameAtOnceAndOnlyOnce) {
    Game g;
    g.strikes(11);
    g.perfect = true;
    EXPECT_EQ(g.bowl(10), "log:doGameOver0 over");  // the third ball ends it already: no second end

    Game early;
    early.strikes(9);
    early.perfect = true;  // the sheet's word is taken after any ball of the last frame
    EXPECT_EQ(early.bowl(10), "rack log:doGameOver0 over");
}

TEST(Match, SingleFrameMatch) {
    Game g(1, 0);
    EXPECT_EQ(g.bowl(3), "clear");
    EXPECT_EQ(g.bowl(4), "log:throw 2 m_score 4 + comboSccore7 m_prevScore 3 log:doGameOver0 over");
}

TEST(Match, TwoPlayersTakeTurnsFrameByFrameAndEndAfterTheLastPlayer) {
    Game g(2);
    g.bowl(7);
    EXPECT_EQ(g.bowl(2), "rack turn1");
    EXPECT_EQ(g.match.frame(), 0);  // player 1 bowls the same frame
    EXPECT_EQ(g.match.player(), 1);
    EXPECT_EQ(g.match.nextBallTitle(), "Frame 1 throw 1");
    g.bowlAll({3, 4});
    EXPECT_EQ(g.match.frame(), 1);
    EXPECT_EQ(g.match.player(), 0);
    EXPECT_EQ(g.bowl(10), "turn1 rack");
    EXPECT_EQ(g.match.frame(), 1);
    g.strikes(1 + 2 * 7);  // player 1's frame 2, then frames 3 to 9 for both

    g.bowl(3);
    EXPECT_EQ(g.bowl(4), "log:throw 2 m_score 4 + comboSccore7 m_prevScore 3 log:doGameOver0 rack turn1");
    EXPECT_EQ(g.match.frame(), 9);
    EXPECT_EQ(g.match.firstBall(), 0);
    EXPECT_FALSE(g.over);
    g.bowl(3);
    EXPECT_EQ(g.bowl(4), "log:throw 2 m_score 4 + comboSccore7 m_prevScore 3 log:doGameOver1 rack over turn0");
    EXPECT_EQ(g.match.frame(), 10);
    EXPECT_EQ(g.match.player(), 0);
}

TEST(Match, TitlesNameTheBallAboutToBeBowled) {
    Game g;
    EXPECT_EQ(g.match.nextBallTitle(), "Frame 1 throw 1");
    g.bowl(7);
    EXPECT_EQ(g.match.nextBallTitle(), "Frame 1 throw 2");
    g.bowl(2);
    EXPECT_EQ(g.match.nextBallTitle(), "Frame 2 throw 1");
}

TEST(PracticeLane, ClearsAfterAFirstBallAndRacksAfterASecondBallOrAStrike) {
    struct Case {
        int throwIndex, pins;
        Step::Kind rack;
        int nextThrow;
    } cases[] = {
        {0, 7, Step::Kind::RemovePins, 1}, {0, 0, Step::Kind::RemovePins, 1}, {0, 10, Step::Kind::ResetPins, 0},
        {1, 3, Step::Kind::ResetPins, 0},  {1, 0, Step::Kind::ResetPins, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.throwIndex) + ", " + std::to_string(c.pins));
        const PracticeNext next = practiceAfterBall(c.throwIndex, c.pins);
        EXPECT_EQ(next.rack, c.rack);
        EXPECT_EQ(next.nextThrow, c.nextThrow);
    }
}
