#include "game/history/HistoryFigures.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "game/rules/Scoring.h"

namespace Alleycraft {

using rules::ALL_PINS;

namespace {
// The rack as rows and columns of half pin spacings: pin 1 in front, 7 to 10 at the back.
constexpr int ROW[11] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
constexpr int COL[11] = {0, 0, -1, 1, -2, 0, 2, -3, -1, 1, 3};

bool standingPin(PinMask m, int p) { return (m & (1 << (p - 1))) != 0; }

int pinAt(int row, int col) {
    for (int p = 1; p <= 10; ++p)
        if (ROW[p] == row && COL[p] == col) return p;
    return 0;
}

// Neighbours touch in a rack: side by side in a row, diagonally in the next row, or one straight
// behind the other two rows back (the 1-5, 2-8, 3-9).
bool neighbours(int a, int b) {
    const int dr = std::abs(ROW[a] - ROW[b]), dc = std::abs(COL[a] - COL[b]);
    return (dr == 0 && dc == 2) || (dr == 1 && dc == 1) || (dr == 2 && dc == 0);
}

std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

bool isSplit(PinMask standing) {
    if (standing == UNKNOWN_PINS) return false;
    standing &= ALL_PINS_MASK;
    if (!standing || standingPin(standing, 1) || std::popcount(static_cast<unsigned>(standing)) < 2) return false;
    // Two of a row with the pin just ahead of and between them down: the 4-5, the 5-6, the 9-10.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            if (standingPin(standing, a) && standingPin(standing, b) && ROW[a] == ROW[b] &&
                std::abs(COL[a] - COL[b]) == 2) {
                const int ahead = pinAt(ROW[a] - 1, (COL[a] + COL[b]) / 2);
                if (ahead && !standingPin(standing, ahead)) return true;
            }
    // Otherwise a split when the standing pins are not one group of neighbours.
    int first = 1;
    while (!standingPin(standing, first)) ++first;
    PinMask reached = 1 << (first - 1), frontier = reached;
    while (frontier) {
        PinMask next = 0;
        for (int a = 1; a <= 10; ++a)
            if (standingPin(frontier, a))
                for (int b = 1; b <= 10; ++b)
                    if (standingPin(standing, b) && !standingPin(reached, b) && neighbours(a, b)) next |= 1 << (b - 1);
        reached |= next;
        frontier = next;
    }
    return reached != standing;
}

void addGameBalls(HistoryFigures& f, const GameRecord& game) {
    std::array<std::vector<const BallRecord*>, 10> frames;
    for (const BallRecord& b : game.balls)
        if (b.frame >= 0 && b.frame < 10) frames[static_cast<std::size_t>(b.frame)].push_back(&b);
    for (auto& balls : frames) {
        if (balls.empty()) continue;
        std::stable_sort(balls.begin(), balls.end(),
                         [](const BallRecord* a, const BallRecord* b) { return a->ball < b->ball; });
        // Every ball at a fresh rack is a strike chance: a frame's first, and in the tenth the balls
        // after a strike or a spare.
        rules::Rack rack;
        for (const BallRecord* b : balls) {
            if (rack.fresh) {
                ++f.strikeChances;
                if (rack.markOf(b->pins) == rules::Mark::Strike) ++f.strikes;
            }
            rack = rack.after(b->pins);
        }
        const BallRecord& first = *balls[0];
        ++f.firstBalls;
        f.firstBallPins += first.pins;
        if (first.standing != UNKNOWN_PINS) {
            ++f.leaveBalls;
            for (int p = 1; p <= 10; ++p)
                if (standingPin(first.standing, p)) ++f.pinLeft[static_cast<std::size_t>(p - 1)];
        }
        const rules::Rack left = rules::Rack{}.after(first.pins);
        if (left.fresh) continue;  // a strike (or a rack knocked bare): no spare to make
        ++f.spareChances;
        const bool spare = balls.size() > 1 && left.markOf(balls[1]->pins) == rules::Mark::Spare;
        if (spare)
            ++f.spares;
        else
            ++f.openFrames;
        // One pin standing is known from the count alone, also in a history kept before the pins were.
        if (first.pins == ALL_PINS - 1) {
            ++f.singlePinLeft;
            if (spare) ++f.singlePinConverted;
        }
        if (isSplit(first.standing)) {
            ++f.splitsLeft;
            if (spare) ++f.splitsConverted;
        }
    }
}

HistoryFigures computeFigures(const std::vector<MatchRecord>& matches, const HistoryFilter& filter) {
    HistoryFigures f;
    for (const MatchRecord& m : matches) {
        if (filter.alley && m.alley != filter.alley) continue;
        if (!filter.opponent.empty() && m.opponent != filter.opponent) continue;
        for (const GameRecord& g : m.games) {
            if (g.computer) continue;
            f.totals.push_back(g.total);
            addGameBalls(f, g);
        }
    }
    f.games = static_cast<int>(f.totals.size());
    long sum = 0;
    for (std::size_t i = 0; i < f.totals.size(); ++i) {
        sum += f.totals[i];
        f.highGame = std::max(f.highGame, f.totals[i]);
        if (i >= 2) f.bestSeries = std::max(f.bestSeries, f.totals[i] + f.totals[i - 1] + f.totals[i - 2]);
    }
    f.average = f.games ? static_cast<double>(sum) / f.games : 0.0;
    return f;
}

std::string formatFigures(const HistoryFigures& f) {
    const std::string none = "-";
    auto line = [](const char* name, const std::string& value) { return std::string(name) + ": " + value + "\n"; };
    std::string s = line("games", std::to_string(f.games));
    s += line("average", f.games ? fixed1(f.average) : none);
    s += line("high game", f.games ? std::to_string(f.highGame) : none);
    s += line("best series", f.games >= 3 ? std::to_string(f.bestSeries) : none);
    s += line("strike %", f.strikeChances ? fixed1(f.strikePercent()) : none);
    s += line("spare %", f.spareChances ? fixed1(f.sparePercent()) : none);
    s += line("open frames", std::to_string(f.openFrames));
    s += line("first-ball average", f.firstBalls ? fixed1(f.firstBallAverage()) : none);
    s += line("splits left", std::to_string(f.splitsLeft));
    s += line("splits converted", std::to_string(f.splitsConverted));
    s += line("single-pin spares left", std::to_string(f.singlePinLeft));
    s += line("single-pin spares converted", std::to_string(f.singlePinConverted));
    return s;
}

std::array<float, 10> pinLeftShares(const HistoryFigures& f) {
    std::array<float, 10> shares{};
    if (f.leaveBalls == 0) return shares;
    for (std::size_t i = 0; i < shares.size(); ++i)
        shares[i] = static_cast<float>(f.pinLeft[i]) / static_cast<float>(f.leaveBalls);
    return shares;
}

}  // namespace Alleycraft
