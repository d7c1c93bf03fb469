#pragma once
// The referee of a match: counts the pins of each ball, notices gutter balls, and when the ball
// reaches the pit runs the lane's timed cycle (score, sweep, fade, clear or re-rack), then advances
// the ball, the frame and the turn, and finally ends the match. It talks to the rest of the game only
// through the hub, except for asking the scoreboard about a perfect game.
//
// The rules themselves (frames, racks, turns, the end) are rules::Match; the cycle's steps and times
// are rules::LaneCycle (game/rules/LaneCycle.h): +3 s setPins(true) and setScore, +5 s sweepPins,
// +7 s fadeOut, +9.5 s fadeIn, the rack event, the turn, setPins(false), resetPlayer, the next title.
// The quick pace (LaneFlow: stored, hurried, or the computer's turn) runs the same steps in 2.1 s.

#include <string>

#include "engine/core/Routine.h"
#include "game/core/LaneFlow.h"
#include "game/rules/LaneCycle.h"
#include "game/rules/Match.h"

namespace Alleycraft {

class Scoreboard;

class GameScript : public LaneFlow {
public:
    GameScript();

    /// Seconds after the ball enters the pit, plus 1, before the ball is scored.
    float timeToWaitBeforeResettingPins = rules::LANE_CYCLE[0].match - 1.0f;
    /// Index of the last frame of the match being played (set from nomFrames at start).
    static inline int MAX_NOM_FRAMES = 9;
    /// Test switch: every ball counts as 10 pins.
    bool testPerfectGame = false;
    /// Index of the last frame: 9 gives ten frames.
    int nomFrames = 9;
    /// Players taking turns (written by the spawner).
    int nomPlayers = 1;

    void onStart() override;

    // Hub handlers.
    /// Starts the pin reset when `id` names a pit and no reset runs and the match is on.
    void onBallHitBowlingPit(const std::string& id);
    /// One more pin down for the current ball.
    void onPinDown();
    /// The current ball touched a gutter.
    void onGutterBall();
    /// The match is over (`vic` is ignored).
    void onGameOver(bool vic);

    /// Passes the turn to the next player, or back to player 0 at the end of a round (then ends the
    /// match once the last frame is past).
    void nextTurn();
    /// Ends the current player's game: the match in a one-player game, else the turn passes on.
    void doGameOver();
    /// After the first ball of a frame before the last: a strike ends the frame, else clear the fallen.
    void handleThrow1();
    /// After the second ball of a frame before the last: the frame ends with a fresh rack.
    void handleThrow2();
    /// After any ball of the last frame: the rack for its next ball (fresh after a strike or a spare,
    /// else the pins left standing), or the player's game ends.
    void handleFinalThrow();
    /// Scores a ball of `score` pins reported from elsewhere and runs the reset at once (no pit wait).
    /// Refused while a reset runs or after game over, so that two resets never overlap.
    void resetPinsRPC(int score);

    // Read-only state, for the scoreboard's neighbours and tests.
    int currentFrame() const { return m_match.frame(); }
    int throwCount() const { return m_match.ball(); }
    int pinCount() const { return m_match.pins(); }
    int prevScore() const { return m_match.firstBall(); }
    int currentTurn() const { return m_match.player(); }
    bool isGameOver() const { return m_gameover; }
    bool canReset() const { return m_canReset; }
    bool gutterBallFlag() const { return m_gutterBall; }

private:
    void _resetPins(int score);
    void showFrame();
    void handleDebugScore();
    void laneStep(rules::LaneAction action) override;
    // The wait before the ball is scored is timeToWaitBeforeResettingPins + 1 s.
    float classicWait(size_t step) const override;
    // The computer's turn runs at the quick pace.
    bool quickTurn() const override;
    void endOfCycle();
    rules::MatchShape shape() const { return {MAX_NOM_FRAMES, nomPlayers}; }
    bool hasPerfectGame(int player) const;
    // Raises what the rules say comes next, in order.
    void play(const rules::Steps& steps);

    // The ball, frame and turn counters (m_throw, m_frame, m_score, m_prevScore, m_currentTurn).
    rules::Match m_match;
    bool m_gutterBall = false;
    bool m_gameover = false;
    bool m_canReset = true;              // no reset sequence runs
    bool m_countPending = false;         // the ball is counted after the cycle's first wait
    Scoreboard* m_scoreboard = nullptr;  // same scene; may be absent
};

}  // namespace Alleycraft
