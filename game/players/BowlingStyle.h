#pragma once
// How a human bowler releases the ball: the style chosen under Options sets the revs, the flick's
// bow sets how far the axis is turned (straight flick: end over end; a bowed one up to MAX_ROTATION,
// its side picking the hook's side), and the axis keeps a small fixed tilt. Stored as the setting
// "BowlingStyle" (0 Straight, 1 Stroker, 2 Tweener, 3 Cranker); a fresh install is a tweener.

#include "game/lane/Ball.h"

namespace engine {
class Settings;
}

namespace Alleycraft {

struct BowlingStyle {
    static constexpr const char* KEY = "BowlingStyle";
    static constexpr int COUNT = 4;
    static constexpr int DEFAULT = 2;
    static constexpr const char* NAMES[COUNT] = {"Straight", "Stroker", "Tweener", "Cranker"};
    /// Revolutions a minute of each style: no revs, a smooth stroker's, a tweener's, a power player's.
    static constexpr float RPM[COUNT] = {0.0f, 250.0f, 375.0f, 450.0f};
    static constexpr float MAX_ROTATION = 75.0f;  // degrees
    static constexpr float TILT = 12.0f;          // degrees
    /// A flick bowed by this share of its length turns the axis all the way; below STRAIGHT_BOW a
    /// flick counts as straight (a finger never draws a perfect line). A plainly curved flick (a
    /// tenth) turns it 60 degrees: a tweener's ordinary hand, entering the pocket at 4-6 degrees.
    static constexpr float FULL_BOW = 0.12f;
    static constexpr float STRAIGHT_BOW = 0.02f;

    /// The stored style (a bad or missing value: the default).
    static int stored(const engine::Settings& s);
    /// Stores the next style, wrapping round; returns it.
    static int cycle(engine::Settings& s);
    /// The release of style `style` for a flick that bowed `bow` (FlickScript::bow).
    static BallSpin release(int style, float bow);
};

}  // namespace Alleycraft
