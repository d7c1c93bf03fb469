#pragma once
// The figures of a player's history, by the usual definitions: strike % is strikes over balls bowled
// at a fresh rack (the tenth frame's bonus balls included); spare % is spares over frames whose first
// ball left pins standing; a split is a first-ball leave without the head pin whose standing pins
// fall into groups with a pin down between them, or with a pin down just ahead of and between two of
// a row. Only games bowled by a person count; the computer's are history, not the player's figures.

#include <array>
#include <string>
#include <vector>

#include "game/history/MatchRecord.h"

namespace Alleycraft {

/// Which games count: a field left at its default takes all.
struct HistoryFilter {
    int alley = 0;         // alley number, from 1; 0 every alley
    std::string opponent;  // "solo", "computer" or "two"; "" every opponent
};

struct HistoryFigures {
    int games = 0;
    double average = 0.0;  // pins a game
    int highGame = 0;
    int bestSeries = 0;  // the best three games in a row; 0 with fewer than three
    int strikes = 0, strikeChances = 0;
    int spares = 0, spareChances = 0;
    int openFrames = 0;
    int firstBallPins = 0, firstBalls = 0;
    int splitsLeft = 0, splitsConverted = 0;
    int singlePinLeft = 0, singlePinConverted = 0;
    /// How often each pin (index n-1 for pin n) stood after a frame's first ball, over leaveBalls.
    std::array<int, 10> pinLeft{};
    int leaveBalls = 0;  // first balls whose standing pins are known
    /// The totals of the games counted, oldest first.
    std::vector<int> totals;

    double strikePercent() const { return strikeChances ? 100.0 * strikes / strikeChances : 0.0; }
    double sparePercent() const { return spareChances ? 100.0 * spares / spareChances : 0.0; }
    double firstBallAverage() const { return firstBalls ? static_cast<double>(firstBallPins) / firstBalls : 0.0; }
};

/// True when `standing` (pins standing after a first ball) is a split.
bool isSplit(PinMask standing);
/// The figures of the people's games among `matches` that pass `filter`.
HistoryFigures computeFigures(const std::vector<MatchRecord>& matches, const HistoryFilter& filter = {});
/// Adds one game's balls to `figures` (the totals and the game-level figures are left to the caller).
void addGameBalls(HistoryFigures& figures, const GameRecord& game);
/// The figures one a line as "name: value" ("games: 3", "average: 151.3", ...); a figure without a
/// ball to stand on reads "-".
std::string formatFigures(const HistoryFigures& figures);
/// Each pin's share of the leaves, 0..1, for the rack picture.
std::array<float, 10> pinLeftShares(const HistoryFigures& figures);

}  // namespace Alleycraft
