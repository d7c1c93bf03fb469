#pragma once
// Caps the speed of its object's rigid body in every physics step (direction kept).

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

namespace Alleycraft {

class MaxSpeed : public engine::Component {
public:
    /// Highest allowed speed, world units per second.
    float maxSpeed = 11.0f;

    void onStart() override;
    void fixedUpdate() override;
    /// Brings a faster dynamic body down to maxSpeed.
    void clampVelocity();

private:
    engine::RigidBody* m_rigidBody = nullptr;
};

}  // namespace Alleycraft
