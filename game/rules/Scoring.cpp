#include "Scoring.h"

#include <algorithm>

namespace Alleycraft::rules {

namespace {

// Pins of up to `n` balls from `from` on; balls not bowled yet count 0.
int sumFrom(std::span<const int> rolls, size_t from, size_t n) {
    int sum = 0;
    for (size_t i = from; i < from + n && i < rolls.size(); ++i) sum += rolls[i];
    return sum;
}

}  // namespace

Mark Rack::markOf(int pins) const {
    if (fresh && pins == ALL_PINS) return Mark::Strike;
    if (!fresh && pins == standing) return Mark::Spare;
    return Mark::Count;
}

Rack Rack::after(int pins) const {
    Rack next{standing - pins, false};
    next.fresh = markOf(pins) != Mark::Count || next.standing <= 0;
    if (next.fresh) next.standing = ALL_PINS;
    return next;
}

std::string markText(Mark mark, int pins) {
    switch (mark) {
        case Mark::Strike:
            return "X";
        case Mark::Spare:
            return "/";
        case Mark::Count:
            break;
    }
    return std::to_string(pins);
}

FrameScores frameScores(std::span<const int> rolls) {
    FrameScores out;
    size_t roll = 0;
    int total = 0;
    while (roll < rolls.size() && out.count < FRAMES) {
        FrameScore& f = out.frames[static_cast<size_t>(out.count)];
        f.firstRoll = static_cast<int>(roll);
        const bool strike = rolls[roll] == ALL_PINS;
        const bool spare = !strike && sumFrom(rolls, roll, 2) == ALL_PINS;
        // A strike or a spare needs three balls counted from the frame's first, an open frame two.
        const size_t counted = strike || spare ? 3 : 2;
        const size_t advance = strike ? 1 : 2;
        const bool last = out.count == FRAMES - 1;
        f.balls = static_cast<int>(std::min(last ? counted : advance, rolls.size() - roll));
        f.score = sumFrom(rolls, roll, counted);
        total += f.score;
        f.total = total;
        f.resolved = rolls.size() >= roll + counted;
        out.count += 1;
        roll += advance;
    }
    return out;
}

std::vector<Frame> scoreSheet(std::span<const int> rolls) {
    const FrameScores counts = frameScores(rolls);
    std::vector<Frame> sheet;
    for (int i = 0; i < counts.count; ++i) {
        Frame f{counts.frames[static_cast<size_t>(i)], {}, {}};
        Rack rack;
        for (int b = 0; b < f.balls; ++b) {
            const int pins = rolls[static_cast<size_t>(f.firstRoll + b)];
            f.pins.push_back(pins);
            f.marks.push_back(markText(rack.markOf(pins), pins));
            rack = rack.after(pins);
        }
        sheet.push_back(std::move(f));
    }
    return sheet;
}

}  // namespace Alleycraft::rules
