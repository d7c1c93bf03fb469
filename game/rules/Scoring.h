#pragma once
// Ten-pin scoring as plain functions of the balls bowled: what each ball is marked (strike, spare or
// a count), each frame's score with its bonus balls, the running totals, and whether a frame's score
// is final yet (a strike waits for two more balls, a spare for one).
//
// The rules: a strike scores 10 + the next two balls, a spare 10 + the next ball, an open frame its
// two balls. Balls not bowled yet count 0, so an unfinished frame shows the pins so far. The tenth
// frame's extra balls only pay its own bonus: they never begin frames of their own.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "TenPin.h"

namespace Alleycraft::rules {

/// What a ball is on the sheet.
enum class Mark {
    Count,   // some pins of the rack (or none)
    Strike,  // all ten of a fresh rack
    Spare,   // the rest of a rack a ball has already been bowled at
};

/// The rack a ball is bowled at: the pins standing, and whether they are a fresh full set.
struct Rack {
    int standing = ALL_PINS;
    bool fresh = true;

    /// What a ball that knocks down `pins` here is.
    Mark markOf(int pins) const;
    /// The rack the frame's next ball faces after a ball of `pins`: a strike, a spare or a rack
    /// knocked bare is set afresh (only the tenth frame bowls at it); else what the ball left.
    Rack after(int pins) const;

    bool operator==(const Rack&) const = default;
};

/// The sheet's text for a ball of `pins` marked `mark`: "X", "/" or the count in decimal.
std::string markText(Mark mark, int pins);

/// One frame's count.
struct FrameScore {
    int firstRoll = 0;      // index of its first ball among all the player's balls
    int balls = 0;          // its own balls bowled: one or two, in the tenth frame up to three
    int score = 0;          // its pins with the bonus balls bowled so far
    int total = 0;          // running total up to and including this frame
    bool resolved = false;  // every ball its score needs is bowled: score and total are final
};

/// The counts of the frames begun by `rolls` (the pins of each ball of one player, in throw order).
struct FrameScores {
    std::array<FrameScore, FRAMES> frames{};
    int count = 0;  // frames begun, at most ten
};
FrameScores frameScores(std::span<const int> rolls);

/// One frame of a player's sheet: its count, its balls and their marks.
struct Frame : FrameScore {
    std::vector<int> pins;           // its own balls' pins
    std::vector<std::string> marks;  // one per ball: "X", "/" or the count
};

/// The sheet of the frames begun by `rolls`, at most ten.
std::vector<Frame> scoreSheet(std::span<const int> rolls);

}  // namespace Alleycraft::rules
