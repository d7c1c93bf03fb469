#pragma once
// How a surface behaves in contacts. Two touching surfaces use the pair's own settings when the
// physics has been given some for their two names (Physics::setPairMaterial), else a mix of both:
// friction sqrt(a * b), rolling friction and restitution the larger of the two. A soft surface
// (stiffness above 0) gives way like a spring and damper in every contact of its object.

#include <string>

namespace engine {

struct PhysicsMaterial {
    std::string name = "default";  // pair settings are looked up by the two names
    float friction = 0.5f;         // Coulomb coefficient, 0 = ice
    float rollingFriction = 0.0f;  // resisting torque per unit normal force, metres
    float restitution = 0.0f;      // bounce, 0 = dead .. 1 = elastic
    float stiffness = 0.0f;        // N/m the surface pushes back per metre it is pressed in; 0: rigid
    float damping = 0.0f;          // N s/m it resists being pressed in or springing back (soft surfaces)
};

}  // namespace engine
