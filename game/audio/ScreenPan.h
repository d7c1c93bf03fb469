#pragma once
// Where a sound sits between the speakers: by where its source is on screen, left to right.

#include "engine/base/Math.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace Alleycraft {

/// How far apart the lane's sounds are spread: a thing at the screen's edge is this many times as far
/// to the side as the edge itself (the pins fill only the screen's middle).
inline constexpr float STEREO_WIDTH = 2.0f;

/// The pan (-1 left .. +1 right) of world point `world` seen by the main camera; 0 without a camera
/// or for a point behind it.
float screenPan(const engine::Engine& engine, engine::Vec3 world);
/// The same, seen by `camera` (0 when null): for a caller that keeps the camera found.
float screenPan(const engine::Camera* camera, engine::Vec3 world);

}  // namespace Alleycraft
