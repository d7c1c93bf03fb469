#pragma once
// The computer opponent: when its turn comes it waits, then launches its ball with a random strength
// and a small random yaw around the way its object faces. It has no aim of its own: the template it
// is spawned from (one per difficulty) decides where its ball starts, how strong and how wild it is.

#include <vector>

#include "engine/core/Routine.h"
#include "game/players/BasePlayer.h"

namespace Alleycraft {

class Pin;

class AIPlayer : public BasePlayer {
public:
    /// Bounds of the random throw strength (multiplied by power).
    float minPower = 0.25f;
    float maxPower = 1000.0f;
    /// Seconds the opponent waits before each throw (game time).
    float aiWaitTime = 1.0f;

    /// Collects the pins present in the scene.
    void onCreate() override;
    /// Starts the timed throw when the throw is open, it is this player's turn and the match is on.
    void update() override;

    /// The timed throw: wait, draw a strength, on a second ball wait 1.25 s more, then launch.
    engine::Routine fireBallIE();
    /// Stores the x of the pin nearest to this object in m_targetX (earlier pins win ties).
    void findClosestPin();

    /// x of the nearest pin found by the last findClosestPin, world units.
    float targetX() const { return m_targetX; }
    const std::vector<Pin*>& pins() const { return m_pins; }

private:
    std::vector<Pin*> m_pins;
    float m_targetX = 0.0f;
};

}  // namespace Alleycraft
