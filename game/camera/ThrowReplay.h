#pragma once
// The strike's replay. Every frame of a throw, from the launch until the ball is scored, the poses of
// the ball and the ten pins are kept; after a person's strike the moment the ball meets the pins is
// shown again from a low camera beside the pin deck, at half speed, for about three seconds, by
// stand-ins that take the kept poses frame by frame (nothing is simulated twice). A tap ends it early.
// Meanwhile the real ball and pins go on unseen and the match flow runs on as ever.

#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Alleycraft {

struct ReplayPose {
    engine::Vec3 position;
    engine::Quat rotation;
};

struct ReplayFrame {
    double time = 0.0;  // game seconds since the launch
    ReplayPose ball;
    std::array<ReplayPose, 10> pins;  // by pin number - 1
};

class ThrowReplay : public HubComponent {
public:
    ThrowReplay();

    /// Recorded seconds shown per second of replay.
    float playbackRate = 0.5f;
    /// Seconds the replay lasts.
    float replaySeconds = 3.0f;
    /// The replay starts this many recorded seconds before the ball reaches the head pin.
    float leadSeconds = 0.35f;
    /// The replay camera: where it stands and the point it looks at (world), field of view (degrees).
    engine::Vec3 cameraAt{-0.55f, 0.3f, 17.2f};
    engine::Vec3 lookAt{0.1f, 0.15f, 18.8f};
    float fieldOfView = 50.0f;

    void onStart() override;
    void lateUpdate() override;

    /// Hub: a launch starts a new recording.
    void onFireBall();
    /// Hub: the ball is scored, so its throw is complete; remembers who bowled it.
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    /// Hub: a strike: replays the throw when a person bowled it.
    void onStrike();

    /// Shows the last recorded throw again (nothing when there is none).
    void play();
    /// Ends the replay at once.
    void skip();

    bool playing() const { return m_playing; }
    /// The recorded throw, one entry a frame.
    const std::vector<ReplayFrame>& recording() const { return m_frames; }
    /// The recorded frame shown for recorded time `t` (the last one at or before it).
    const ReplayFrame& frameAt(double t) const;
    /// The recorded time shown now.
    double shownTime() const { return m_from + m_elapsed * playbackRate; }
    /// The stand-in of the ball and of pin n (1..10), for tests; null before a first replay.
    engine::GameObject* ballStandIn() const { return m_ballStandIn; }
    engine::GameObject* pinStandIn(int n) const;

private:
    void capture();
    void show(const ReplayFrame& f);
    void finish();
    engine::GameObject* standIn(const char* name, engine::GameObject& original);

    std::vector<ReplayFrame> m_frames;
    bool m_recording = false;
    double m_launchTime = 0.0;
    engine::GameObject* m_ball = nullptr;          // the ball of the throw being recorded
    std::array<engine::GameObject*, 10> m_pins{};  // the rack, by pin number - 1
    int m_lastPlayer = -1;

    bool m_playing = false;
    double m_from = 0.0;                     // recorded time the replay starts at
    double m_elapsed = 0.0;                  // replay seconds so far
    engine::Camera* m_camera = nullptr;      // the replay's own
    engine::Camera* m_mainCamera = nullptr;  // switched off while the replay shows
    engine::GameObject* m_ballStandIn = nullptr;
    std::array<engine::GameObject*, 10> m_pinStandIns{};
    std::vector<engine::MeshRenderer*> m_hidden;  // the real ball's and pins' renderers, off meanwhile
};

}  // namespace Alleycraft
