#pragma once
// The player templates: "HumanPlayer1" and "HumanPlayer2" (player indices 0 and 1), and one
// computer opponent per difficulty, "AIPlayer0" (easy) to "AIPlayer2" (hard), all playing second.
// Each is a player object with its ball as a child; the ball carries the speed limits and the
// constraint that keeps a dragged ball between the gutters' centre lines.
//
// Launch scale: the balls apply their launch as a velocity change, so a human's flick of s pixels per
// second leaves at s x HUMAN_POWER metres per second before the limits (8 .. 11 m/s) act: a gentle
// flick of about 3,300 px/s rolls at their floor, a hard one of 4,400 px/s or more at their ceiling.

namespace engine {
class Engine;
}

namespace Alleycraft {

struct PlayerTemplates {
    /// Metres per second of launch per pixel per second of flick.
    static constexpr float HUMAN_POWER = 0.0025f;
    /// Number of computer difficulties ("AIPlayer0" .. "AIPlayer<n-1>").
    static constexpr int AI_DIFFICULTIES = 3;

    /// What separates the computer's difficulties (all other fields keep their defaults).
    struct Difficulty {
        float startX;       // where its ball waits across the lane, metres (a straight ball strikes most
                            // often at about +0.1)
        float xMax;         // largest random yaw, degrees either way
        float minPower;     // strength bounds; x power gives the launch speed in m/s
        float maxPower;
        float power;
        float aiWaitTime;   // seconds before each ball
    };
    /// The table of difficulties, easy first.
    static const Difficulty& difficulty(int level);

    /// Registers "HumanPlayer1", "HumanPlayer2" and "AIPlayer0" .. "AIPlayer2".
    static void registerTemplates(engine::Engine& engine);
};

}  // namespace Alleycraft
