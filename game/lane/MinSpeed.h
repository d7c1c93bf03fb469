#pragma once
// Keeps a moving ball at least at minSpeed in every physics step (direction kept; a body at rest
// stays at rest) until it passes a trigger whose identifier contains "Slow"; any player reset
// switches the floor on again.

#include <string>

#include "game/core/HubComponent.h"

namespace engine {
class RigidBody;
}

namespace Alleycraft {

class MinSpeed : public HubComponent {
public:
    MinSpeed();

    /// Lowest allowed speed, world units per second.
    float minSpeed = 8.0f;

    void onStart() override;
    void fixedUpdate() override;
    /// Brings a slower moving dynamic body up to minSpeed.
    void clampVelocity();
    /// Hub: the floor is enforced again, whatever `pi`.
    void onResetPlayer(int pi);
    /// Hub: an identifier containing "Slow" switches the floor off.
    void onBallHitBowlingPit(const std::string& id);

    bool isOn() const { return m_on; }

private:
    engine::RigidBody* m_rigidBody = nullptr;
    bool m_on = true;
};

}  // namespace Alleycraft
