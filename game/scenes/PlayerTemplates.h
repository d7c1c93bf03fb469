#pragma once
// The player templates: "HumanPlayer1" and "HumanPlayer2" (player indices 0 and 1), and one
// computer opponent per difficulty, "AIPlayer0" (easy) to "AIPlayer2" (hard), all playing second.
// Each is a player object with its ball as a child; the ball carries the speed limits and the
// constraint that keeps a dragged ball between the gutters' centre lines.
//
// Launch scale: the balls apply their launch as a velocity change. A human's flick goes through
// HUMAN_FLICK: measured in pixels of a 1080-pixel-tall screen per second, a slow flick of 1,500 or
// less leaves at 6.3 m/s (14 mph), a hard one of 4,500 or more at 9.4 m/s (21 mph), and those
// between in proportion: the range of real release speeds, from a gentle roll to a power player's.
// The ball's speed floor only keeps a stalled ball moving (BALL_MIN_SPEED); the lane slows the rest.

#include "game/players/AIPlayer.h"
#include "game/players/FlickResponse.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

struct PlayerTemplates {
    /// Metres per second of launch per unit of the flick curve's output (which is in metres per second).
    static constexpr float HUMAN_POWER = 1.0f;
    /// The humans' flick curve: reference pixels per second in, launch metres per second out.
    static constexpr FlickResponse HUMAN_FLICK{1080.0f, 1500.0f, 4500.0f, 6.3f, 9.4f};
    /// The balls' speed floor, m/s: a ball that has all but stopped among the pins still reaches the pit.
    static constexpr float BALL_MIN_SPEED = 1.0f;
    /// Number of computer difficulties ("AIPlayer0" .. "AIPlayer<n-1>").
    static constexpr int AI_DIFFICULTIES = 3;

    /// What separates the computer's difficulties (all other fields keep their defaults).
    struct Difficulty {
        float startX;    // where its ball waits across the lane, metres (a straight ball strikes most
                         // often at about +0.1)
        float xMax;      // largest random yaw, degrees either way
        float minPower;  // strength bounds; x power gives the launch speed in m/s
        float maxPower;
        float power;
        float aiWaitTime;  // seconds before each ball
        AIBowler bowler;   // on an oiled lane
    };
    /// The table of difficulties, easy first.
    static const Difficulty& difficulty(int level);

    /// Registers "HumanPlayer1", "HumanPlayer2" and "AIPlayer0" .. "AIPlayer2".
    static void registerTemplates(engine::Engine& engine);
};

}  // namespace Alleycraft
