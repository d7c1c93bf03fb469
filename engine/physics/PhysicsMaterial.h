#pragma once
// How a surface behaves in contacts. Two touching surfaces use the pair's own settings when the
// physics has been given some for their two names (Physics::setPairMaterial), else a mix of both:
// friction sqrt(a * b), rolling friction and restitution the larger of the two.

#include <string>

namespace engine {

struct PhysicsMaterial {
    std::string name = "default";  // pair settings are looked up by the two names
    float friction = 0.5f;         // Coulomb coefficient, 0 = ice
    float rollingFriction = 0.0f;  // resisting torque per unit normal force, metres
    float restitution = 0.0f;      // bounce, 0 = dead .. 1 = elastic
};

}  // namespace engine
