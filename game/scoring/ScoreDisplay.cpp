#include "game/scoring/ScoreDisplay.h"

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

}  // namespace Alleycraft
