#pragma once
// The pin as a physical object and the two racks. A pin is turned from the regulation profile
// (0.381 m tall, 1.55 kg, centre of mass 0.145 m above the base) and collides as four convex hulls:
// the body (convex from the base to 0.219 m), two neck pieces and the head. Its object's origin is
// the crown, 0.381 m above the base, for the fall test's displacement rule (see Pin).

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

struct PinAsset {
    static constexpr float MASS = 1.55f;  // kg
    static constexpr float CENTER_OF_MASS_HEIGHT = 0.145f;
    static constexpr int SIDES = 12;         // facets around each hull
    static constexpr float MARGIN = 0.004f;  // collision margin, metres

    /// (height, diameter) pairs of the profile, metres, base to crown.
    static const std::vector<engine::Vec2>& profile();
    /// The four hulls in the pin object's space (origin at the crown), inset by the margin.
    static std::vector<std::vector<engine::Vec3>> hulls();
    /// Principal moments of inertia about the centre of mass, kg m^2 (x, z across; y along).
    static engine::Vec3 inertia();

    /// A pin object named "Pin<number>" standing with its base at `base` (world), turned `yaw`
    /// degrees about its axis, under `parent`.
    static engine::GameObject& create(engine::Engine& engine, engine::GameObject* parent, int number, engine::Vec3 base,
                                      float yaw = 0.0f);
    /// Registers the rack templates "Pins1" and "Pins2" (ten pins on their spots; in the second rack
    /// each pin is set turned by a different number of facets, as a machine sets them).
    static void registerTemplates(engine::Engine& engine);
};

}  // namespace Alleycraft
