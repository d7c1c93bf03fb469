#pragma once
// The frame-and-rack rules of a match, as plain C++: which ball of which frame it is and whose turn,
// and after each ball what comes next: the fallen pins cleared or a fresh rack, the turn passed on,
// a player's game or the whole match over. The last frame grants its extra balls here too.
//
// Players take turns frame by frame: each bowls a whole frame (one or two balls, up to three in the
// last) before the next; the frame advances after the last player of the round.

#include <functional>
#include <string>
#include <vector>

#include "TenPin.h"

namespace Alleycraft::rules {

/// One thing that comes next after a ball, in the order it happens.
struct Step {
    enum class Kind {
        RemovePins,   // clear the fallen pins: the next ball is bowled at what stands
        ResetPins,    // a fresh rack
        PlayersTurn,  // the turn passes to `player`
        GameOver,     // the match is over
        Log,          // a diagnostic `line` for the log
    };
    Kind kind;
    int player = 0;
    std::string line;

    bool operator==(const Step&) const = default;
};
using Steps = std::vector<Step>;

/// The size of a match: the index of its last frame (9 gives ten frames) and the players taking turns.
struct MatchShape {
    int lastFrame = FRAMES - 1;
    int players = 1;
};

/// The counters of a match and the rules that move them. Each operation returns what comes next.
class Match {
public:
    /// Tells whether a player (by index) has bowled a perfect game.
    using PerfectGame = std::function<bool(int player)>;

    /// One more pin down for the current ball.
    void pinDown() { m_score += 1; }
    /// The current ball counts `pins`, whatever fell.
    void setPins(int pins) { m_score = pins; }
    /// The current ball is counted: it becomes ball 1, 2 or 3 of the frame (a first ball's pins are kept).
    void countBall();

    /// After the counted ball: the rack for the next one, the turn and the end. A player who has
    /// bowled a perfect game (asked after a ball of the last frame) is done at once.
    Steps afterBall(const MatchShape& shape, const PerfectGame& perfectGame);

    /// After the first ball of a frame before the last: a strike ends the frame (the turn passes
    /// before the fresh rack), else the fallen pins are cleared.
    Steps handleThrow1(const MatchShape& shape);
    /// After the second ball of a frame before the last: the frame ends with a fresh rack.
    Steps handleThrow2();
    /// After a ball of the last frame: a strike or a spare earns a further ball, at a fresh rack
    /// after a rack knocked bare, else at what the ball left; the third ball ends the player's game.
    Steps handleFinalThrow(const MatchShape& shape);
    /// The current player's game ends: the match in a one-player game, else the turn passes on.
    Steps doGameOver(const MatchShape& shape);
    /// Passes the turn to the next player, or back to player 0 at the end of a round (which ends
    /// the match once the last frame is past).
    Steps nextTurn(const MatchShape& shape);

    /// "Frame <n> throw <m>": the ball about to be bowled.
    std::string nextBallTitle() const;

    int frame() const { return m_frame; }          // from 0
    int ball() const { return m_throw; }           // balls counted in the current frame of the current player
    int pins() const { return m_score; }           // pins of the current ball
    int firstBall() const { return m_prevScore; }  // pins of the frame's first ball
    int player() const { return m_currentTurn; }   // whose turn, from 0

private:
    void throw1(const MatchShape& shape, Steps& out);
    void throw2(Steps& out);
    void finalThrow(const MatchShape& shape, Steps& out);
    void gameOver(const MatchShape& shape, Steps& out);
    void turn(const MatchShape& shape, Steps& out);

    int m_throw = 0;
    int m_frame = 0;
    int m_score = 0;
    int m_prevScore = 0;
    int m_currentTurn = 0;
};

/// What comes next on a lane without a match, after a ball: a fresh rack after a strike or any
/// second ball (the next is a first ball again), else the fallen pins cleared for a second ball.
struct PracticeNext {
    Step::Kind rack;  // ResetPins or RemovePins
    int nextThrow;    // 0: the next ball is a first ball, 1: a second ball
};
/// `throwIndex`: 0 after a first ball, 1 after a second; `pins`: fallen since the last rack change.
PracticeNext practiceAfterBall(int throwIndex, int pins);

}  // namespace Alleycraft::rules
