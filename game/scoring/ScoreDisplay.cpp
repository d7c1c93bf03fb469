#include "game/scoring/ScoreDisplay.h"

#include "game/core/TenPin.h"

namespace Alleycraft {

namespace {
// Built by appending: GCC 12 warns falsely (-Wrestrict) on "f" + std::to_string(n) at -O3.
std::string numbered(int number, char kind) {
    std::string s(1, 'f');
    s += std::to_string(number);
    s += kind;
    return s;
}
}  // namespace

std::string markLabelName(int number, int ball) { return numbered(number, 't') += std::to_string(ball); }

std::string totalLabelName(int number) { return numbered(number, 's'); }

bool frameResolved(const std::vector<int>& rolls, int frameIndex) {
    const size_t size = rolls.size();
    size_t r = 0;  // the frame's first ball
    for (int f = 0; f < frameIndex; ++f) {
        if (r >= size) return false;
        r += rolls[r] == ALL_PINS ? 1 : 2;
    }
    if (r >= size) return false;
    if (rolls[r] == ALL_PINS) return r + 2 < size;  // a strike waits for two more balls
    if (r + 1 >= size) return false;
    if (rolls[r] + rolls[r + 1] == ALL_PINS) return r + 2 < size;  // a spare for one
    return true;
}

}  // namespace Alleycraft
