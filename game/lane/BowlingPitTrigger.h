#pragma once
// A trigger volume that reports every entry of a ball (an object whose name contains "Ball") through
// the hub with its own identifier: "bowlingPit" marks the pit at the end of the lane; an identifier
// containing "Slow" marks where the ball stops being held at its minimum speed.

#include <string>

#include "engine/core/Component.h"

namespace Alleycraft {

class BowlingPitTrigger : public engine::Component {
public:
    /// Colour of the volume's marker in scene tools.
    engine::Color gizmoColor{1.0f, 0.0f, 0.0f, 0.5f};
    /// Sent with ballHitBowlingPit.
    std::string triggerID = "bowlingPit";

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace Alleycraft
