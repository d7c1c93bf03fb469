#include "game/camera/CameraFOY.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace Alleycraft {

void CameraFOY::onStart() {
    if (const engine::Camera* camera = getComponent<engine::Camera>()) m_sceneFov = camera->fieldOfView;
    m_width = engine().platform().screenWidth();
    m_height = engine().platform().screenHeight();
    changeFOV();
}

void CameraFOY::onPreCull() {
    const int w = engine().platform().screenWidth(), h = engine().platform().screenHeight();
    if (w == m_width && h == m_height) return;
    m_width = w;
    m_height = h;
    // A ratio that picks no value of its own gets the scene's, not the last screen's.
    if (engine::Camera* camera = getComponent<engine::Camera>()) camera->fieldOfView = m_sceneFov;
    changeFOV();
}

bool CameraFOY::isAlmostCorrect(float cameraRatio, float ratio) {
    return ratio - 0.01f <= cameraRatio && cameraRatio <= ratio + 0.01f;
}

bool CameraFOY::inEditor() { return false; }

void CameraFOY::changeFOV() {
    engine::Camera* camera = getComponent<engine::Camera>();
    if (!camera) return;
    const float ratio =
        static_cast<float>(engine().platform().screenWidth()) / static_cast<float>(engine().platform().screenHeight());
    if (ratio == m_ratio) return;
    if (isAlmostCorrect(ratio, 1.5f)) camera->fieldOfView = cameraFOY3by2;
    if (isAlmostCorrect(ratio, 16.0f / 9.0f)) camera->fieldOfView = cameraFOY16by9;
    if (isAlmostCorrect(ratio, m_ratio)) camera->fieldOfView = camera4by3;
}

}  // namespace Alleycraft
