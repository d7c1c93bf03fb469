#pragma once
// What the game keeps of a finished match: who played where, and every ball of every player with
// its mark on the sheet and the pins it left standing. Plain data, shared by the store, the recorder
// and the figures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Alleycraft {

/// Pins as bits: bit n-1 set for pin n (1 the head pin .. 10).
using PinMask = int;
inline constexpr PinMask ALL_PINS_MASK = 0x3ff;
/// A ball recorded before the pins were kept (an older history): which pins stood is not known.
inline constexpr PinMask UNKNOWN_PINS = -1;

struct BallRecord {
    int frame = 0;                    // from 0
    int ball = 1;                     // within the frame, from 1
    int pins = 0;                     // knocked down by this ball alone
    bool gutter = false;              // the ball went into a gutter
    std::string mark;                 // as the sheet shows it: "X", "/" or the pins
    PinMask standing = UNKNOWN_PINS;  // pins standing once this ball was done
};

struct GameRecord {
    int player = 0;  // place in the turn order, from 0
    bool computer = false;
    int total = 0;
    std::array<int, 10> frameTotals{};  // running total after each frame
    std::vector<BallRecord> balls;      // in throw order
};

struct MatchRecord {
    std::int64_t id = 0;     // the store's number; 0 before it is stored
    std::string playedAt;    // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    int alley = 1;           // alley number, from 1
    std::string oilPattern;  // "" when the lane has none
    std::string opponent;    // "solo", "computer" or "two"
    int difficulty = -1;     // computer difficulty 0..2; -1 without a computer player
    std::vector<GameRecord> games;
};

/// The current UTC time as MatchRecord::playedAt writes it.
std::string utcNow();

}  // namespace Alleycraft
