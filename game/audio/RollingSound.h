#pragma once
// The ball's rolling rumble: while its object's audio source plays (the ball starts it at the launch
// and stops it in the pit), it follows the ball's speed, louder and higher the faster it rolls, and
// falls silent while the game is paused; it sits between the speakers where the ball is on screen. It follows the
// stored sound setting itself, because it owns the source's volume.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Camera;
class RigidBody;
}  // namespace engine

namespace Alleycraft {

class RollingSound : public engine::Component {
public:
    /// Speed, m/s, at which the clip plays as recorded.
    float referenceSpeed = 9.0f;
    /// Volume at referenceSpeed; faster is louder, up to loudestFactor times it.
    float volume = 0.2f;
    float loudestFactor = 1.3f;
    /// Pitch bounds, whatever the speed.
    float lowestPitch = 0.5f;
    float highestPitch = 1.4f;

    void onStart() override;
    void update() override;

    /// Volume and pitch for `speed` (m/s) with the sound setting at `stored`.
    float volumeFor(float speed, float stored) const;
    float pitchFor(float speed) const;

private:
    engine::AudioSource* m_source = nullptr;
    engine::RigidBody* m_rigidBody = nullptr;
    // The main camera, found again only when the scene's objects change (finding it walks them all,
    // and the rumble follows the ball every frame).
    const engine::Camera* m_camera = nullptr;
    unsigned long long m_cameraVersion = ~0ull;
};

}  // namespace Alleycraft
