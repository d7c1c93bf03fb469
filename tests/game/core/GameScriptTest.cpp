// The match flow, driven through the hub on the headless engine: the worked traces as tables of
// (seconds after the pit, event) rows in the order raised, the pit guards, and pausing.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/GameScript.h"
#include "tests/game/support/HubRecorder.h"

using namespace AlleycraftTest;
using Alleycraft::GameScript;

namespace {

// A match flow (subscribed first, as in a scene) and a recorder, started on a headless engine.
struct Match {
    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    GameScript& game = engine.createObject("GameScript").addComponent<GameScript>();
    HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>(&log);

    explicit Match(int players = 1, int nomFrames = 9) {
        game.nomPlayers = players;
        game.nomFrames = nomFrames;
        engine.runFrame();
        start = HubRecorder::events(recorder.take());
    }
    std::vector<std::string> start;  // what the match raised as it started

    // One ball: `pins` fall while it rolls, it enters the pit, and the whole reset runs.
    Rows bowl(int pins, bool gutter = false) {
        for (int i = 0; i < pins; ++i) Hub::pinDown();
        if (gutter) Hub::gutterBall();
        recorder.take();
        recorder.startClock();
        Hub::ballHitBowlingPit("bowlingPit");
        engine.advance(10.0);
        return recorder.take();
    }
    void bowlAll(std::initializer_list<int> balls) {
        for (int pins : balls) bowl(pins);
    }
    void strikes(int n) {
        for (int i = 0; i < n; ++i) bowl(10);
    }
};

// The rows of one reset: the pit at +0 s, lift and score at +3 s, sweep +5 s, fade out +7 s, fade in +9.5 s, then
// the frame handling at +9.5 s.
Rows reset(const std::string& setScore, std::initializer_list<std::string> atEnd) {
    Rows rows{{0.0, "ballHitBowlingPit(\"bowlingPit\")"},
              {3.0, "setPins(true)"},
              {3.0, setScore},
              {5.0, "sweepPins()"},
              {7.0, "fadeOut()"},
              {9.5, "fadeIn()"}};
    for (const std::string& e : atEnd) rows.push_back({9.5, e});
    return rows;
}

std::string title(const std::string& t) { return "showTitleCard(\"" + t + "\")"; }

}  // namespace

TEST(MatchFlow, OpenFrameAndSpareRunAlike) {
    struct Case {
        int first, second;
    } cases[] = {{7, 2}, {6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        Match m;
        EXPECT_EQ(render(m.bowl(c.first)),
                  render(reset("setScore(0, 1, " + std::to_string(c.first) + ", false, 0)",
                               {"removePins()", "setPins(false)", "resetPlayer(0)", title("Frame 1 throw 2")})));
        EXPECT_EQ(m.game.throwCount(), 1);
        EXPECT_EQ(m.game.prevScore(), c.first);
        EXPECT_EQ(m.game.pinCount(), 0);
        EXPECT_TRUE(m.game.canReset());

        EXPECT_EQ(render(m.bowl(c.second)), render(reset("setScore(0, 2, " + std::to_string(c.second) + ", false, 0)",
                                                         {"resetPins()", "playersTurn(0)", "setPins(false)",
                                                          "resetPlayer(0)", title("Frame 2 throw 1")})));
        EXPECT_EQ(m.game.currentFrame(), 1);
        EXPECT_EQ(m.game.throwCount(), 0);
        EXPECT_EQ(m.game.pinCount(), 0);
    }
}

TEST(MatchFlow, StrikePassesTheTurnBeforeTheFreshRack) {
    Match m;
    m.bowlAll({7, 2});
    EXPECT_EQ(render(m.bowl(10)),
              render(reset("setScore(1, 1, 10, false, 0)", {"playersTurn(0)", "resetPins()", "setPins(false)",
                                                            "resetPlayer(0)", title("Frame 3 throw 1")})));
    EXPECT_EQ(m.game.currentFrame(), 2);
    EXPECT_EQ(m.game.throwCount(), 0);
}

TEST(MatchFlow, GutterBallIsReportedThenCleared) {
    Match m;
    EXPECT_EQ(render(m.bowl(0, true)),
              render(reset("setScore(0, 1, 0, true, 0)",
                           {"removePins()", "setPins(false)", "resetPlayer(0)", title("Frame 1 throw 2")})));
    EXPECT_FALSE(m.game.gutterBallFlag());
    EXPECT_EQ(HubRecorder::events(m.bowl(5))[2], "setScore(0, 2, 5, false, 0)");
}

TEST(MatchFlow, LastFrameOpenEndsTheGameWithoutATitle) {
    Match m;
    m.strikes(9);
    EXPECT_EQ(render(m.bowl(3)),
              render(reset("setScore(9, 1, 3, false, 0)",
                           {"removePins()", "setPins(false)", "resetPlayer(0)", title("Frame 10 throw 2")})));
    EXPECT_EQ(render(m.bowl(4)),
              render(reset("setScore(9, 2, 4, false, 0)",
                           {"log: throw 2 m_score 4 + comboSccore7 m_prevScore 3", "log: doGameOver0", "gameover(true)",
                            "setPins(false)", "resetPlayer(0)"})));
    EXPECT_TRUE(m.game.isGameOver());
    EXPECT_TRUE(m.game.canReset());
}

// The third ball faces a fresh rack after a spare or a second strike, else the pins the second ball left.
TEST(MatchFlow, LastFrameStrikeOrSpareEarnsAThirdBall) {
    struct Case {
        int first, second, third;
        std::string firstRack, comboLog, secondRack;
    } cases[] = {
        {10, 5, 3, "resetPins()", "log: throw 2 m_score 5 + comboSccore15 m_prevScore 10", "removePins()"},
        {10, 0, 3, "resetPins()", "log: throw 2 m_score 0 + comboSccore10 m_prevScore 10", "removePins()"},
        {10, 10, 3, "resetPins()", "log: throw 2 m_score 10 + comboSccore20 m_prevScore 10", "resetPins()"},
        {6, 4, 8, "removePins()", "log: throw 2 m_score 4 + comboSccore10 m_prevScore 6", "resetPins()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comboLog);
        Match m;
        m.strikes(9);
        EXPECT_EQ(render(m.bowl(c.first)),
                  render(reset("setScore(9, 1, " + std::to_string(c.first) + ", false, 0)",
                               {c.firstRack, "setPins(false)", "resetPlayer(0)", title("Frame 10 throw 2")})));
        EXPECT_EQ(
            render(m.bowl(c.second)),
            render(reset("setScore(9, 2, " + std::to_string(c.second) + ", false, 0)",
                         {c.comboLog, c.secondRack, "setPins(false)", "resetPlayer(0)", title("Frame 10 throw 3")})));
        EXPECT_EQ(render(m.bowl(c.third)),
                  render(reset("setScore(9, 3, " + std::to_string(c.third) + ", false, 0)",
                               {"log: doGameOver0", "gameover(true)", "setPins(false)", "resetPlayer(0)"})));
    }
}

TEST(MatchFlow, TwelveStrikesEndTheGameOnce) {
    Match m;
    Rows all;
    for (int i = 0; i < 12; ++i) {
        Rows r = m.bowl(10);
        all.insert(all.end(), r.begin(), r.end());
    }
    const auto events = HubRecorder::events(all);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gameover(true)"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "log: doGameOver0"), 1);
    EXPECT_EQ(events[events.size() - 3], "gameover(true)");
    EXPECT_TRUE(m.game.isGameOver());
}

TEST(MatchFlow, TwoPlayersTakeTurnsFrameByFrameAndEndAfterTheLastPlayer) {
    Match m(2);
    m.bowl(7);
    EXPECT_EQ(render(m.bowl(2)),
              render(reset("setScore(0, 2, 2, false, 0)", {"resetPins()", "playersTurn(1)", "setPins(false)",
                                                           "resetPlayer(1)", title("Frame 1 throw 1")})));
    EXPECT_EQ(m.game.currentFrame(), 0);
    EXPECT_EQ(m.game.currentTurn(), 1);

    EXPECT_EQ(HubRecorder::events(m.bowl(3))[2], "setScore(0, 1, 3, false, 1)");
    EXPECT_EQ(render(m.bowl(4)),
              render(reset("setScore(0, 2, 4, false, 1)", {"resetPins()", "playersTurn(0)", "setPins(false)",
                                                           "resetPlayer(0)", title("Frame 2 throw 1")})));
    EXPECT_EQ(m.game.currentFrame(), 1);
    EXPECT_EQ(m.game.currentTurn(), 0);

    // A strike keeps the frame number for the next player.
    EXPECT_EQ(render(m.bowl(10)),
              render(reset("setScore(1, 1, 10, false, 0)", {"playersTurn(1)", "resetPins()", "setPins(false)",
                                                            "resetPlayer(1)", title("Frame 2 throw 1")})));
    m.strikes(1 + 2 * 7);  // player 1's frame 2, then frames 3 to 9 for both

    m.bowl(3);
    EXPECT_EQ(render(m.bowl(4)),
              render(reset("setScore(9, 2, 4, false, 0)",
                           {"log: throw 2 m_score 4 + comboSccore7 m_prevScore 3", "log: doGameOver0", "resetPins()",
                            "playersTurn(1)", "setPins(false)", "resetPlayer(1)", title("Frame 10 throw 1")})));
    EXPECT_EQ(m.game.currentFrame(), 9);
    EXPECT_EQ(m.game.currentTurn(), 1);
    EXPECT_EQ(m.game.throwCount(), 0);
    EXPECT_EQ(m.game.prevScore(), 0);

    m.bowl(3);
    EXPECT_EQ(render(m.bowl(4)),
              render(reset("setScore(9, 2, 4, false, 1)",
                           {"log: throw 2 m_score 4 + comboSccore7 m_prevScore 3", "log: doGameOver1", "resetPins()",
                            "gameover(true)", "playersTurn(0)", "setPins(false)", "resetPlayer(0)"})));
    EXPECT_EQ(m.game.currentFrame(), 10);
    EXPECT_EQ(m.game.currentTurn(), 0);
    EXPECT_TRUE(m.game.isGameOver());
}

TEST(MatchFlow, PitGuards) {
    Match m;
    // A second pit event for the same ball (a bounce) starts nothing more.
    Hub::pinDown();
    m.recorder.startClock();
    Hub::ballHitBowlingPit("bowlingPit");
    m.engine.advance(1.0);
    Hub::ballHitBowlingPit("bowlingPit");
    // A pin that falls while the flow waits still counts for this ball.
    Hub::pinDown();
    m.engine.advance(9.0);
    const auto events = HubRecorder::events(m.recorder.take());
    EXPECT_EQ(std::count(events.begin(), events.end(), "setScore(0, 1, 2, false, 0)"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fadeIn()"), 1);

    // A trigger that is not a pit (the slow zone) starts no reset.
    m.recorder.take();
    Hub::ballHitBowlingPit("ballSlow");
    m.engine.advance(10.0);
    EXPECT_EQ(HubRecorder::events(m.recorder.take()), (std::vector<std::string>{"ballHitBowlingPit(\"ballSlow\")"}));
    EXPECT_TRUE(m.game.canReset());
}

TEST(MatchFlow, SingleFrameMatchAndPitEventsAfterGameOver) {
    Match m(1, 0);  // frame 0 is already the last frame
    EXPECT_EQ(render(m.bowl(3)),
              render(reset("setScore(0, 1, 3, false, 0)",
                           {"removePins()", "setPins(false)", "resetPlayer(0)", title("Frame 1 throw 2")})));
    EXPECT_EQ(GameScript::MAX_NOM_FRAMES, 0);
    m.bowl(4);
    ASSERT_TRUE(m.game.isGameOver());
    EXPECT_EQ(render(m.bowl(5)), render({{0.0, "ballHitBowlingPit(\"bowlingPit\")"}}));
    EXPECT_TRUE(m.game.canReset());
}

TEST(MatchFlow, PerfectGameSwitchCountsEveryBallAsTen) {
    Match m;
    m.game.testPerfectGame = true;
    int balls = 0;
    while (!m.game.isGameOver() && balls < 30) {
        Rows r = m.bowl(0);
        EXPECT_NE(r[2].event.find(", 10, false, 0)"), std::string::npos) << r[2].event;
        ++balls;
    }
    EXPECT_EQ(balls, 12);
}

TEST(MatchFlow, PausedSequenceStandsStill) {
    Match m;
    Hub::pinDown();
    m.recorder.take();
    m.recorder.startClock();
    Hub::ballHitBowlingPit("bowlingPit");
    m.engine.advance(2.0);
    m.engine.setTimeScale(0.0f);
    m.engine.runFrames(600);  // ten seconds of real time
    EXPECT_EQ(HubRecorder::events(m.recorder.take()), (std::vector<std::string>{"ballHitBowlingPit(\"bowlingPit\")"}));
    m.engine.setTimeScale(1.0f);
    m.engine.advance(1.0);
    EXPECT_EQ(render(m.recorder.take()), render({{3.0, "setPins(true)"}, {3.0, "setScore(0, 1, 1, false, 0)"}}));
}

TEST(MatchFlow, AnnouncesTheFirstBallAsItStarts) {
    Match m;
    EXPECT_EQ(m.start, std::vector<std::string>{title("Frame 1 throw 1")});
}

TEST(MatchFlow, ReportedScoreRunsTheResetAtOnceButNeverTwoAtATime) {
    Match m;
    m.recorder.startClock();
    m.game.resetPinsRPC(6);
    EXPECT_EQ(render(m.recorder.take()), render({{0.0, "setPins(true)"}, {0.0, "setScore(0, 1, 6, false, 0)"}}));
    EXPECT_FALSE(m.game.canReset());
    m.game.resetPinsRPC(6);                // refused: a reset is running
    Hub::ballHitBowlingPit("bowlingPit");  // refused for the same reason
    m.engine.advance(7.0);
    const auto events = HubRecorder::events(m.recorder.take());
    EXPECT_EQ(std::count(events.begin(), events.end(), "setPins(true)"), 0);
    EXPECT_EQ(events.back(), title("Frame 1 throw 2"));
    EXPECT_TRUE(m.game.canReset());
}

// The referee keeps no times of its own: a shorter cycle (as a quicker pace would give it) is what it runs.
TEST(MatchFlow, RunsTheLaneCycleItIsGiven) {
    using Alleycraft::rules::LaneAction;
    Match m;
    m.game.timeToWaitBeforeResettingPins = 0.5f;
    m.game.laneCycle = {{{LaneAction::Lift, 0.0f}, {LaneAction::Sweep, 1.0f}, {LaneAction::Rack, 1.5f}}};
    Hub::pinDown();
    m.recorder.take();
    m.recorder.startClock();
    Hub::ballHitBowlingPit("bowlingPit");
    m.engine.advance(5.0);
    EXPECT_EQ(render(m.recorder.take()), render({{0.0, "ballHitBowlingPit(\"bowlingPit\")"},
                                                 {1.5, "setPins(true)"},
                                                 {1.5, "setScore(0, 1, 1, false, 0)"},
                                                 {2.5, "sweepPins()"},
                                                 {4.0, "fadeIn()"},
                                                 {4.0, "removePins()"},
                                                 {4.0, "setPins(false)"},
                                                 {4.0, "resetPlayer(0)"},
                                                 {4.0, title("Frame 1 throw 2")}}));
    EXPECT_TRUE(m.game.canReset());
}
