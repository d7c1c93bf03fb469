#include "game/history/MatchRecord.h"

#include <ctime>

#include "game/rules/TenPin.h"

namespace Alleycraft {

using rules::ALL_PINS;

std::string markOf(bool fresh, int standingBefore, int pins) {
    if (fresh && pins == ALL_PINS) return "X";
    if (!fresh && pins == standingBefore && pins > 0) return "/";
    return std::to_string(pins);
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buf;
}

}  // namespace Alleycraft
