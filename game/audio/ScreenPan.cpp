#include "game/audio/ScreenPan.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace Alleycraft {

float screenPan(const engine::Engine& engine, engine::Vec3 world) {
    return screenPan(engine::Camera::main(engine), world);
}

float screenPan(const engine::Camera* camera, engine::Vec3 world) {
    if (!camera) return 0.0f;
    const engine::Rect view = camera->pixelRect();
    const engine::Vec3 at = camera->worldToScreenPoint(world);
    if (at.z <= 0.0f || view.width <= 0.0f) return 0.0f;
    const float across = (at.x - view.x) / view.width * 2.0f - 1.0f;
    return std::clamp(across * STEREO_WIDTH, -1.0f, 1.0f);
}

}  // namespace Alleycraft
