#include "game/lane/OilPattern.h"

#include <algorithm>
#include <cmath>

#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

namespace {
constexpr float BOARD_WIDTH = 2.0f * LaneDimensions::LANE_HALF_WIDTH / OilPattern::BOARDS;
// A house pattern's outside boards hold this much of the middle's oil (boards 1 and 39), rising to a
// full coat by HOUSE_FULL_FROM boards in from each edge.
constexpr float HOUSE_OUTSIDE = 0.7f;
constexpr float HOUSE_FULL_FROM = 8.0f;
}  // namespace

OilPattern OilPattern::house(float feet) { return OilPattern(Kind::House, feet); }
OilPattern OilPattern::sport(float feet) { return OilPattern(Kind::Sport, feet); }

OilPattern::OilPattern(Kind kind, float feet)
    : m_kind(kind), m_length(std::clamp(feet, 30.0f, 60.0f)), m_units(static_cast<size_t>(FEET * BOARDS), 0.0f) {
    for (int f = 0; f < FEET; ++f) {
        const float along = std::clamp((m_length + 0.5f * TAPER_FEET - static_cast<float>(f)) / TAPER_FEET, 0.0f, 1.0f);
        for (int b = 0; b < BOARDS; ++b) {
            float across = 1.0f;
            if (kind == Kind::House) {
                const float in = static_cast<float>(std::min(b, BOARDS - 1 - b));  // 0 on boards 1 and 39
                across = HOUSE_OUTSIDE + (1.0f - HOUSE_OUTSIDE) * std::min(in / (HOUSE_FULL_FROM - 1.0f), 1.0f);
            }
            node(b, f) = along * across;
        }
    }
}

float OilPattern::boardOf(float x) { return 20.0f - x / BOARD_WIDTH; }
float OilPattern::xOfBoard(float board) { return (20.0f - board) * BOARD_WIDTH; }

float OilPattern::units(float board, float feet) const {
    const float b = std::clamp(board - 1.0f, 0.0f, static_cast<float>(BOARDS - 1));
    const float f = std::clamp(feet, 0.0f, static_cast<float>(FEET - 1));
    const int b0 = std::min(static_cast<int>(b), BOARDS - 2), f0 = std::min(static_cast<int>(f), FEET - 2);
    const float tb = b - static_cast<float>(b0), tf = f - static_cast<float>(f0);
    const float near = node(b0, f0) + (node(b0 + 1, f0) - node(b0, f0)) * tb;
    const float far = node(b0, f0 + 1) + (node(b0 + 1, f0 + 1) - node(b0, f0 + 1)) * tb;
    return near + (far - near) * tf;
}

float OilPattern::frictionOfUnits(float u) {
    return DRY_FRICTION + (OIL_FRICTION - DRY_FRICTION) * std::clamp(u, 0.0f, 1.0f);
}

float OilPattern::friction(float x, float z) const { return frictionOfUnits(units(boardOf(x), z / FOOT)); }

void OilPattern::wear(const std::vector<engine::Vec2>& track) {
    if (track.size() < 2) return;
    float carried = 0.0f;  // oil on the ball's cover that it can lay down again
    size_t i = 0;
    for (int f = 0; f < FEET; ++f) {
        const float z = static_cast<float>(f) * FOOT;
        if (z < track.front().y) continue;  // the track starts past the foul line
        if (z > track.back().y) break;
        while (i + 2 < track.size() && track[i + 1].y < z) ++i;
        const engine::Vec2 a = track[i], b = track[i + 1];
        const float t = b.y > a.y ? (z - a.y) / (b.y - a.y) : 0.0f;
        const float centre = boardOf(a.x + (b.x - a.x) * t) - 1.0f;  // 0-based, fractional
        const int lo = std::max(0, static_cast<int>(std::ceil(centre - TRACK_HALF_BOARDS)));
        const int hi = std::min(BOARDS - 1, static_cast<int>(std::floor(centre + TRACK_HALF_BOARDS)));
        if (lo > hi) continue;
        // Lay first (what the ball brought from behind), then take from what is there now.
        const float lay = carried * LAY_PER_FOOT;
        carried -= lay;
        for (int k = lo; k <= hi; ++k) {
            float& u = node(k, f);
            u += lay / static_cast<float>(hi - lo + 1);
            const float take = u * TAKE;
            u -= take;
            carried += take * (1.0f - ABSORBED);
        }
    }
}

}  // namespace Alleycraft
