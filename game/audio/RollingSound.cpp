#include "game/audio/RollingSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioVolume.h"
#include "game/audio/ScreenPan.h"
#include "game/lane/Ball.h"

namespace Alleycraft {

void RollingSound::onStart() {
    m_source = getComponent<engine::AudioSource>();
    m_rigidBody = getComponent<engine::RigidBody>();
}

float RollingSound::volumeFor(float speed, float stored) const {
    const float k = std::clamp(speed / referenceSpeed, 0.0f, loudestFactor);
    return std::clamp(stored * volume * k, 0.0f, 1.0f);
}

float RollingSound::pitchFor(float speed) const {
    // A rolling ball's rumble rises with its turning rate, so with its speed; the floor keeps a
    // slowing ball from growling far below the clip.
    return std::clamp(0.6f + 0.4f * speed / referenceSpeed, lowestPitch, highestPitch);
}

void RollingSound::update() {
    if (!m_source || !m_rigidBody) return;
    if (!m_source->isPlaying()) {
        // The next launch starts the clip before this can follow the ball: let it start silent.
        if (m_source->volume() != 0.0f) m_source->setVolume(0.0f);
        return;
    }
    // On the lane the ball's own model moves it (its body held still): ask the ball.
    const Ball* ball = getComponent<Ball>();
    const engine::Vec3 v = ball ? ball->velocity() : m_rigidBody->velocity();
    const float speed = time().timeScale() == 0.0f ? 0.0f : v.length();
    m_source->setVolume(volumeFor(speed, AudioVolume::storedVolume(engine())));
    if (engine().objectsVersion() != m_cameraVersion) {
        m_camera = engine::Camera::main(engine());
        m_cameraVersion = engine().objectsVersion();
    }
    m_source->setPan(screenPan(m_camera, transform().position()));
    if (speed > 0.0f) m_source->setPitch(pitchFor(speed));
}

}  // namespace Alleycraft
