#include "game/camera/CameraResolution.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Alleycraft {

engine::Rect CameraResolution::fitViewport(engine::Rect rect, int width, int height) {
    const float r = (static_cast<float>(width) / static_cast<float>(height)) / (16.0f / 9.0f);
    if (r < 1.0f) {
        rect.height = r;
        rect.y = (1.0f - r) * 0.5f;
    } else {
        rect.width = 1.0f / r;
        rect.x = (1.0f - 1.0f / r) * 0.5f;
    }
    return rect;
}

void CameraResolution::onStart() {
    if (engine::Camera* camera = getComponent<engine::Camera>()) m_sceneViewport = camera->viewport;
    fit();
}

void CameraResolution::fit() {
    engine::Camera* camera = getComponent<engine::Camera>();
    m_width = engine().platform().screenWidth();
    m_height = engine().platform().screenHeight();
    if (!camera || m_width <= 0 || m_height <= 0) return;
    if (fillScreen) {
        camera->viewport = m_sceneViewport;
        camera->minimumAspect = 16.0f / 9.0f;
        return;
    }
    camera->minimumAspect = 0.0f;
    camera->viewport = fitViewport(m_sceneViewport, m_width, m_height);
}

void CameraResolution::onPreCull() {
    if (engine().platform().screenWidth() != m_width || engine().platform().screenHeight() != m_height) fit();
    // The camera clears only its viewport; the bars around it need a clear of the whole screen.
    if (!fillScreen) engine::RenderSettings::of(engine()).requestScreenClear({0.0f, 0.0f, 0.0f, 1.0f});
}

}  // namespace Alleycraft
