#pragma once
// The pin as a physical object and the two racks. A pin is turned from the regulation profile
// (0.381 m tall, 4.77 in at the belly) and weighs 3 lb 8 oz (1.588 kg, the middle of the allowed
// 3 lb 6 oz .. 3 lb 10 oz); taken as one material of even density, its centre of mass comes out
// 0.1477 m (5.81 in) above the base, inside the allowed 5.7 .. 5.9 in, and its inertia follows from
// the same solid. It collides as spheres along its axis (a smooth, round body whose support point
// costs a handful of dot products) standing on a short cylinder, its flat base. Its object's origin is
// the crown, 0.381 m above the base, for the fall test's displacement rule (see Pin).

#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/MultiSphereCollider.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

/// How a pin collides: the round shape the racks use, or four faceted convex hulls (kept to measure
/// the one against the other).
enum class PinShape { Spheres, Hulls };

struct PinAsset {
    static constexpr float MASS = 1.588f;          // kg
    static constexpr float BASE_RADIUS = 0.0258f;  // the flat it stands on, 2.03 in across
    static constexpr float BASE_HEIGHT = 0.02f;    // height of the cylinder that gives the flat base
    static constexpr int SIDES = 12;               // facets around each hull (PinShape::Hulls)
    static constexpr float MARGIN = 0.004f;        // collision margin of the hulls, metres
    static constexpr float BASE_MARGIN = 0.002f;   // rounds the base's rim

    /// (height, diameter) pairs of the profile, metres, base to crown.
    static const std::vector<engine::Vec2>& profile();
    /// Centre of mass height above the base, metres, of the profile's solid at even density.
    static float centerOfMassHeight();
    /// Principal moments of inertia about the centre of mass, kg m^2 (x, z across; y along).
    static engine::Vec3 inertia();
    /// Tilt, degrees, past which a pin standing on its base falls: its centre of mass is over the rim.
    static float balanceDegrees();
    /// The round shape: the body's spheres (one convex piece, base to below the neck), then the neck
    /// and the head as two tapered pieces of two spheres each; pin object space (origin at the crown).
    static std::vector<std::vector<engine::Sphere>> sphereChains();
    /// The four hulls in the pin object's space (origin at the crown), inset by the margin.
    static std::vector<std::vector<engine::Vec3>> hulls();

    /// A pin object named "Pin<number>" standing with its base at `base` (world), turned `yaw`
    /// degrees about its axis, under `parent`.
    static engine::GameObject& create(engine::Engine& engine, engine::GameObject* parent, int number, engine::Vec3 base,
                                      float yaw = 0.0f, PinShape shape = PinShape::Spheres);
    /// Registers the rack templates "Pins1" and "Pins2" (ten pins on their spots; in the second rack
    /// each pin is set turned a little differently, as a machine sets them), in `shape`.
    static void registerTemplates(engine::Engine& engine, PinShape shape = PinShape::Spheres);
};

}  // namespace Alleycraft
