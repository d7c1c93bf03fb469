#include "game/players/BowlingStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Settings.h"

namespace Alleycraft {

int BowlingStyle::stored(const engine::Settings& s) {
    const int v = s.getInt(KEY, DEFAULT);
    return v >= 0 && v < COUNT ? v : DEFAULT;
}

int BowlingStyle::cycle(engine::Settings& s) {
    const int next = (stored(s) + 1) % COUNT;
    s.setInt(KEY, next);
    return next;
}

BallSpin BowlingStyle::release(int style, float bow) {
    const int i = style >= 0 && style < COUNT ? style : DEFAULT;
    BallSpin spin;
    spin.rpm = RPM[i];
    spin.tilt = TILT;
    if (std::fabs(bow) >= STRAIGHT_BOW) {
        // A path bowed out to the right and back hooks back to the left: towards the higher boards.
        const float share = std::clamp((std::fabs(bow) - STRAIGHT_BOW) / (FULL_BOW - STRAIGHT_BOW), 0.0f, 1.0f);
        spin.rotation = std::copysign(share * MAX_ROTATION, bow);
    }
    return spin;
}

}  // namespace Alleycraft
