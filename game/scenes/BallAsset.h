#pragma once
// The ball as a physical object: a 7 kg sphere of 0.218 m across, swept against fast-motion
// tunnelling, waiting kinematic until it is launched. Its name contains "Ball", as the pit and the
// players expect.

#include <string>

#include "engine/base/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

struct BallAsset {
    static constexpr float MASS = 7.0f;  // kg

    /// A waiting ball named `name` at `position` (world) under `parent`, with Ball, its rigid body
    /// and collider; no speed limits (a player template adds MaxSpeed, MinSpeed, Constraint).
    static engine::GameObject& create(engine::Engine& engine, engine::GameObject* parent, engine::Vec3 position,
                                      std::string name = "Ball");
};

}  // namespace Alleycraft
