#pragma once
// The strike's replay. Every frame of a throw, from the launch until the ball is scored, the poses of
// the ball and the ten pins are kept; after a person's strike the moment the ball meets the pins is
// shown again from a low camera beside the pin deck, at half speed, for about three seconds, by
// stand-ins that take the kept poses frame by frame (nothing is simulated twice). A tap ends it early.
// Meanwhile the real ball and pins go on unseen and the match flow runs on as ever.
//
// Besides the last throw, the shown stretch of the match's best ball of a person is kept (never the
// computer's): the ball that knocked down the most pins, so a strike before any other, and among
// equals the one with the most pin action (the pins' summed travel while it is shown), since that is
// the one worth watching again. The results panel's "Best Ball" button shows it, the panel hidden
// meanwhile. Only the shown stretch is kept (about 1.5 recorded seconds), not the whole throw.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace engine {
class Camera;
class GameObject;
struct Material;
class Mesh;
class MeshRenderer;
}  // namespace engine
namespace engine::ui {
class Canvas;
}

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

/// How a ball looked: its renderers' meshes and materials, for its stand-in.
struct ReplayLook {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    engine::Vec3 offset;
};

/// The stretch of one throw a replay shows, and what it is worth.
struct ReplayClip {
    std::vector<ReplayFrame> frames;  // the kept frames, from the one shown first
    double from = 0.0;                // recorded time the replay starts at
    std::vector<ReplayLook> ballLook;
    int player = -1;         // who bowled it
    int pins = 0;            // pins it knocked down
    float pinAction = 0.0f;  // metres the pins travelled in the shown stretch

    bool empty() const { return frames.empty(); }
    /// The kept frame shown for recorded time `t` (the last one at or before it).
    const ReplayFrame& frameAt(double t) const;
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
    /// Hub: the ball is scored, so its throw is complete: kept as the best ball when it is one.
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    /// Hub: a strike: replays the throw when a person bowled it.
    void onStrike();
    /// Hub: the results panel's "Best Ball" button shows the best ball again.
    void onButtonPress(const std::string& buttonID);
    /// Hub: the match is over: the "Best Ball" button shows when there is a best ball.
    void onGameOver(bool victory);

    /// Shows the last recorded throw again (nothing when there is none).
    void play();
    /// Shows the match's best ball again, the results panel hidden meanwhile (nothing without one).
    void playBest();
    /// Ends the replay at once.
    void skip();

    /// The results panel, hidden while the best ball is shown; may be absent.
    engine::GameObject* resultsPanel = nullptr;
    /// The canvas of the sheet and the results, not drawn meanwhile: at game over every row of the
    /// sheet stands over the pin deck. May be absent.
    engine::ui::Canvas* resultsCanvas = nullptr;
    /// The keyboard's keys panel (desktops), off while any replay shows: it would stand over the throw
    /// shown again (at game over still sliding out of the results' way). May be absent.
    engine::GameObject* keysPanel = nullptr;
    /// The panel's "Best Ball" button, shown at game over when there is a best ball; may be absent.
    engine::GameObject* bestBallButton = nullptr;

    bool playing() const { return m_playing; }
    /// The recorded throw, one entry a frame.
    const std::vector<ReplayFrame>& recording() const { return m_frames; }
    /// The shown stretch of the person's last scored ball (empty before one).
    const ReplayClip& lastThrow() const { return m_last; }
    /// The kept stretch of the match's best ball so far (empty before a person has bowled).
    const ReplayClip& bestBall() const { return m_best; }
    /// The stretch a replay of `frames` (one throw's recording) shows, with the pins' travel in it.
    ReplayClip clipOf(const std::vector<ReplayFrame>& frames) const;
    /// The frame shown for recorded time `t` of the clip playing (or else of the last throw).
    const ReplayFrame& frameAt(double t) const;
    /// The recorded time shown now.
    double shownTime() const { return m_from + m_elapsed * playbackRate; }
    /// The stand-in of the ball and of pin n (1..10), for tests; null before a first replay.
    engine::GameObject* ballStandIn() const { return m_ballStandIn; }
    engine::GameObject* pinStandIn(int n) const;

private:
    void capture();
    void start(const ReplayClip& clip);
    void show(const ReplayFrame& f);
    void finish();
    void dress(engine::GameObject& standIn, const std::vector<ReplayLook>& look);
    engine::GameObject* standIn(const char* name, engine::GameObject& original);

    std::vector<ReplayFrame> m_frames;
    ReplayClip m_last;                    // the shown stretch of the last throw
    ReplayClip m_best;                    // the match's best ball of a person so far
    const ReplayClip* m_shown = nullptr;  // the clip playing
    bool m_recording = false;
    double m_launchTime = 0.0;
    engine::GameObject* m_ball = nullptr;          // the ball of the throw being recorded
    std::array<engine::GameObject*, 10> m_pins{};  // the rack, by pin number - 1

    bool m_playing = false;
    double m_from = 0.0;                     // recorded time the replay starts at
    double m_elapsed = 0.0;                  // replay seconds so far
    engine::Camera* m_camera = nullptr;      // the replay's own
    engine::Camera* m_mainCamera = nullptr;  // switched off while the replay shows
    engine::GameObject* m_ballStandIn = nullptr;
    std::array<engine::GameObject*, 10> m_pinStandIns{};
    std::vector<engine::MeshRenderer*> m_hidden;  // the real ball's and pins' renderers, off meanwhile
    bool m_panelHidden = false;                   // the results panel is off while the best ball shows
    bool m_canvasHidden = false;                  // and the sheet's canvas is not drawn
    bool m_keysHidden = false;                    // and the keys panel is off
};

}  // namespace Alleycraft
