// Whole matches through autoplay, one per opponent choice: every human ball is a scripted gesture
// through the real input path. Checked against the match's own reports.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/scenes/GameContent.h"

using namespace app;

namespace {

// Running totals by the ten-pin rules from one player's balls, worked out here independently.
std::vector<int> tenPinTotals(const std::vector<ScoredBall>& balls, int player, std::vector<int>& rolls) {
    std::vector<std::vector<int>> frames(10);
    for (const ScoredBall& b : balls)
        if (b.player == player) {
            frames[static_cast<size_t>(b.frame)].push_back(b.pins);
            rolls.push_back(b.pins);
        }
    std::vector<int> totals;
    int total = 0;
    size_t next = 0;  // index in rolls of the frame's first ball
    for (int f = 0; f < 10; ++f) {
        const std::vector<int>& fr = frames[static_cast<size_t>(f)];
        int score = 0;
        for (int p : fr) score += p;
        if (f < 9 && !fr.empty() && (fr[0] == 10 || score == 10)) {
            const size_t bonusBalls = fr[0] == 10 ? 2 : 1;
            for (size_t i = 0; i < bonusBalls && next + fr.size() + i < rolls.size(); ++i)
                score += rolls[next + fr.size() + i];
        }
        next += fr.size();
        total += score;
        totals.push_back(total);
    }
    return totals;
}

// The line of the text sheet that starts with `prefix`, without it.
std::string lineAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return "<no line " + prefix + ">";
    const size_t from = at + prefix.size();
    return text.substr(from, text.find('\n', from) - from);
}

// What a bowler writes on the sheet for these rolls, frame by frame, "_" for an empty box. Every
// frame starts at a fresh rack; in the tenth a strike or a spare sets a fresh rack for the next ball,
// and a strike then a count leaves the rest standing for the third. Fails where a ball took more
// pins than stood, or where the balls do not make ten frames.
std::string marksByTheRules(const std::vector<int>& rolls) {
    size_t next = 0;
    int standing = 10;
    bool fresh = true;
    // The next ball's mark, and the rack it leaves for the ball after it.
    auto bowl = [&]() {
        const int pins = next < rolls.size() ? rolls[next++] : 0;
        EXPECT_LE(pins, standing) << "ball " << next;
        const bool cleared = pins == standing;
        const std::string mark = cleared ? (fresh ? "X" : "/") : std::to_string(pins);
        standing = cleared ? 10 : standing - pins;
        fresh = cleared;
        return mark;
    };
    std::string out;
    for (int f = 0; f < 9; ++f) {
        standing = 10;
        fresh = true;
        const std::string first = bowl();
        out += first + " " + (first == "X" ? "_" : bowl()) + " | ";
    }
    standing = 10;
    fresh = true;
    const std::string first = bowl(), second = bowl();
    out += first + " " + second + " " + (first == "X" || second == "/" ? bowl() : "_");
    EXPECT_EQ(next, rolls.size()) << "balls left over after ten frames";
    return out;
}

struct MatchCase {
    const char* name;
    int opponent;
    engine::PointerMode input;
    int players;
    int humans;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class AutoplayMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AutoplayMatch, PlaysTenFramesInTurnWithTotalsThatAgreeWithTheRolls) {
    const MatchCase& c = GetParam();
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(11);
    Alleycraft::registerGameContent(engine);
    AutoplaySetup setup;
    setup.opponent = c.opponent;
    setup.alley = 2;
    setup.botSeed = 5;
    setup.input = c.input;
    const AutoplayReport report = runAutoplay(engine, platform, setup);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;
    ASSERT_EQ(static_cast<int>(report.players.size()), c.players);

    // Turn order: frame by frame, each player bowls the whole frame before the next one.
    std::vector<std::pair<int, int>> turns;  // (frame, player) in the order bowled
    for (const ScoredBall& b : report.balls)
        if (turns.empty() || turns.back() != std::make_pair(b.frame, b.player)) turns.emplace_back(b.frame, b.player);
    ASSERT_EQ(static_cast<int>(turns.size()), 10 * c.players);
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_EQ(turns[i], std::make_pair(static_cast<int>(i) / c.players, static_cast<int>(i) % c.players)) << i;

    int humanBalls = 0;
    for (int p = 0; p < c.players; ++p) {
        std::vector<int> rolls;
        const std::vector<int> totals = tenPinTotals(report.balls, p, rolls);
        EXPECT_EQ(report.players[static_cast<size_t>(p)].rolls, rolls) << "player " << p;
        EXPECT_EQ(report.players[static_cast<size_t>(p)].frames, totals) << "player " << p;
        EXPECT_EQ(report.players[static_cast<size_t>(p)].total, totals.back());
        if (p < c.humans) humanBalls += static_cast<int>(rolls.size());
    }
    // Every human ball was bowled by a flick the player took.
    EXPECT_EQ(report.humanThrows, humanBalls);

    // The text sheet, read back: each player's marks, as the game's own sheet showed them, are the
    // marks its rolls make by the rules.
    const std::string sheet = formatReport(report);
    for (int p = 0; p < c.players; ++p) {
        const std::string n = "player " + std::to_string(p + 1);
        std::vector<int> rolls;
        std::istringstream in(lineAfter(sheet, n + " rolls: "));
        for (int pins; in >> pins;) rolls.push_back(pins);
        EXPECT_EQ(rolls, report.players[static_cast<size_t>(p)].rolls);
        EXPECT_EQ(lineAfter(sheet, n + " marks: "), marksByTheRules(rolls)) << sheet;
    }

    const int first = report.players[0].total, second = c.players > 1 ? report.players[1].total : 0;
    const char* verdict = c.players == 1   ? "GAMEOVER"
                          : first > second ? "Player 1 Wins!"
                          : second > first ? "Player 2 Wins!"
                                           : "No one wins!";
    EXPECT_EQ(report.verdict, verdict);
}

INSTANTIATE_TEST_SUITE_P(Opponents, AutoplayMatch,
                         ::testing::Values(MatchCase{"Solo", 0, engine::PointerMode::Mouse, 1, 1},
                                           MatchCase{"AgainstTheComputer", 1, engine::PointerMode::Mouse, 2, 1},
                                           MatchCase{"TwoHumansOnATouchScreen", 2, engine::PointerMode::Touch, 2, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(AutoplayReport, PrintsTheSheetThenThePlayerLinesThenTheVerdict) {
    AutoplayReport r;
    r.finished = true;
    // A strike, a spare, then eight open frames of 1 and 0, and a last frame of 1 and 0.
    r.balls = {{0, 1, 10, false, 0}, {1, 1, 7, false, 0}, {1, 2, 3, false, 0}};
    for (int f = 2; f < 10; ++f) {
        r.balls.push_back({f, 1, 1, false, 0});
        r.balls.push_back({f, 2, 0, true, 0});
    }
    PlayerResult p;
    for (const ScoredBall& b : r.balls) p.rolls.push_back(b.pins);
    p.frames = {20, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    p.total = 39;
    p.marks = {{"X", ""}, {"7", "/"}};  // as the game's sheet showed them
    for (int f = 2; f < 9; ++f) p.marks.push_back({"1", "0"});
    p.marks.push_back({"1", "0", ""});
    r.players = {p};
    r.verdict = "GAMEOVER";
    EXPECT_EQ(formatReport(r),
              "Player 1\n"
              "|   1 |   2 |   3 |   4 |   5 |   6 |   7 |   8 |   9 |    10 |\n"
              "|   X | 7 / | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 |   1 0 |\n"
              "|  20 |  31 |  32 |  33 |  34 |  35 |  36 |  37 |  38 |    39 |\n"
              "\n"
              "player 1 rolls: 10 7 3 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n"
              "player 1 marks: X _ | 7 / | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 | 1 0 _\n"
              "player 1 frames: 20 31 32 33 34 35 36 37 38 39\n"
              "player 1 total: 39\n"
              "GAMEOVER\n");
}

}  // namespace

// The practice lane: the bot bowls ten racks, each a strike or two balls, every ball through a flick
// the player took, and the text names each rack's marks and the figures of the whole.
TEST(AutoplayPractice, BowlsTenRacksEachAStrikeOrTwoBalls) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(4);
    Alleycraft::registerGameContent(engine);
    AutoplaySetup setup;
    setup.practice = true;
    setup.botSeed = 9;
    const AutoplayReport report = runAutoplay(engine, platform, setup);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;
    EXPECT_EQ(engine.activeSceneName(), Alleycraft::PRACTICE_SCENE);
    EXPECT_EQ(report.humanThrows, static_cast<int>(report.balls.size()));

    std::string expected;
    int strikes = 0, spares = 0, pins = 0;
    size_t i = 0;
    for (int rack = 0; rack < 10; ++rack) {
        ASSERT_LT(i, report.balls.size()) << "rack " << rack + 1 << " was never bowled";
        const ScoredBall& first = report.balls[i++];
        EXPECT_EQ(first.frame, rack);
        EXPECT_EQ(first.ball, 1);
        expected += "rack " + std::to_string(rack + 1) + ":";
        pins += first.pins;
        if (first.pins == 10) {
            expected += " X\n";
            ++strikes;
            continue;
        }
        ASSERT_LT(i, report.balls.size()) << "rack " << rack + 1 << " has no second ball";
        const ScoredBall& second = report.balls[i++];
        EXPECT_EQ(second.frame, rack);
        EXPECT_EQ(second.ball, 2);
        EXPECT_LE(first.pins + second.pins, 10) << "rack " << rack + 1;
        pins += second.pins;
        const bool spare = first.pins + second.pins == 10;
        spares += spare;
        expected += " " + std::to_string(first.pins) + " " + (spare ? "/" : std::to_string(second.pins)) + "\n";
    }
    EXPECT_EQ(i, report.balls.size()) << "balls after the tenth rack";
    expected += "practice: 10 racks, " + std::to_string(report.balls.size()) + " balls, " + std::to_string(strikes) +
                " strikes, " + std::to_string(spares) + " spares, " + std::to_string(pins) + " pins\n";
    EXPECT_EQ(formatPracticeReport(report), expected);
}

// A capture of a frame after the match has ended: the match keeps its results panel on screen and
// every frame up to the one asked for is still run, so that frame is drawn.
TEST(AutoplayHoldResults, RunsEveryFrameUpToTheLimitAfterGameOver) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().seed(11);
    Alleycraft::registerGameContent(engine);
    AutoplaySetup setup;
    setup.alley = 2;
    setup.botSeed = 5;
    setup.frameLimit = 36000;  // ten minutes at 60 Hz: long after any solo match is over
    setup.holdResults = true;
    long long last = -1;
    setup.beforeFrame = [&last](long long n) { last = n; };
    const AutoplayReport report = runAutoplay(engine, platform, setup);
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(report.finished) << report.failure;
    EXPECT_FALSE(report.cutShort);
    EXPECT_EQ(last, setup.frameLimit - 1);
    EXPECT_EQ(report.verdict, "GAMEOVER");
}
