#pragma once
// A player's ball: waits kinematic in front of the bowler (the human may slide it across the lane
// by dragging it), is launched with one force in its own frame plus a fixed spin, snaps onto the
// gutter's centre line when it drops into a gutter, and goes back to its start on reset.
// A launched ball always ends its throw: should it stop, leave the lane or fall out of the world
// before reaching the pit, it reports the pit arrival itself.
// On a lane with oil (a LaneOil in the scene) the launched ball rolls by the lane's own model
// (LaneRoll: skid, hook, roll on the oil's friction) from the foul line until it is about to reach
// the pins or drops off the lane's edge; there it is handed to the physics engine, with its velocity
// and spin, for the pin deck, the gutters and the pins. The lane part never leaves the surface, so
// nothing of the boxes' seams reaches the ball.

#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "game/core/HubComponent.h"
#include "game/lane/LaneRoll.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

class LaneOil;
class Pin;

/// The spin a launch gives, besides angVel: revolutions a minute about an axis turned `rotation`
/// degrees from end over end (positive hooks towards -x) and tilted `tilt` degrees (LaneRoll).
struct BallSpin {
    float rpm = 0.0f;
    float rotation = 0.0f;
    float tilt = 0.0f;
};

/// Where the ball was at one physics step of its throw.
struct BallTrackPoint {
    double time = 0.0;      // game seconds since the launch
    engine::Vec3 position;  // centre, world
    engine::Vec3 velocity;  // m/s
    engine::Vec3 spin;      // rad/s, world axes
    LaneRoll::Phase phase = LaneRoll::Phase::Roll;
    bool pinsMet = false;  // the ball has touched a pin in this step or before
};

class Ball : public HubComponent {
public:
    Ball();

    /// Torque added once at launch, world axes, in forceMode: a spin about the vertical.
    engine::Vec3 angVel{0, 5, 0};
    /// x of the left (.x) and right (.y) gutters' centre lines, world units.
    engine::Vec2 gutterPositions{-0.65f, 0.65f};
    /// Aiming marker shown while the ball waits; may be null.
    engine::GameObject* pointerGO = nullptr;
    /// How the launch force and spin are applied.
    engine::ForceMode forceMode = engine::ForceMode::Force;
    /// The ball's screen position (pixels, depth from the camera) at the last press.
    engine::Vec3 screenPoint{0, 0, 0};
    /// Ball position minus the world point under the pointer at the last press, world units.
    engine::Vec3 offset{0, 0, 0};
    /// Vertical pointer travel from the press, pixels, from which a drag stops moving the ball.
    float dragThreshold = 40.0f;

    /// A launched ball slower than stuckSpeed (m/s) for stuckSeconds, lower than lowestY, back more
    /// than 1 m behind its start, or still rolling maxRollSeconds after the launch counts as having
    /// reached the pit. (Sideways it cannot leave: the gutters and kickbacks hold it, and the players'
    /// balls are clamped across the lane.)
    float stuckSpeed = 0.05f;
    float stuckSeconds = 2.0f;
    float lowestY = -1.0f;
    float maxRollSeconds = 20.0f;
    /// Spin of the next launch (set by the player before it throws).
    BallSpin spin;
    /// Down the lane from here (metres) the physics engine takes the ball: the pin deck is one
    /// surface from its start on, and the first pin is still more than a metre and a half away.
    static constexpr float HANDOFF_Z = 16.5f;
    /// Slip that counts as rolling on the deck, where the physics engine's contact keeps it, m/s.
    static constexpr float DECK_ROLLING_SLIP = 0.05f;

    void onStart() override;
    void fixedUpdate() override;

    /// Launches the ball with force `vec` in its own frame (z forward) and the spin angVel.
    void fireBall(engine::Vec3 vec);
    /// Same launch as fireBall.
    void fireBallRPC(engine::Vec3 vec);
    /// Puts a launched ball back at rest, kinematic, at its start pose; an unlaunched ball keeps its pose.
    void reset();
    /// Hub: an identifier containing "Pit" means the ball has arrived: its rolling sound stops.
    void onBallHitBowlingPit(const std::string& id);

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;

    bool fired() const { return m_fired; }
    /// The ball's velocity, whichever of the lane model and the physics engine moves it.
    engine::Vec3 velocity() const;
    /// True while the lane model moves the ball.
    bool onLaneModel() const { return m_onLane; }
    /// Every physics step of the last throw, from the launch on (kept after the reset, until the
    /// next launch).
    const std::vector<BallTrackPoint>& track() const { return m_track; }
    /// Game time of the last launch (negative before the first): the latest thrown ball of a scene.
    double launchedAt() const { return m_launchedAt; }
    /// The scene's ball launched last, with a track; null when none was.
    static const Ball* lastThrown(engine::Engine& engine);
    bool mouseDown() const { return m_mouseDown; }
    engine::Vec3 initialPosition() const { return m_initalPos; }

private:
    void _fireBall(engine::Vec3 vec);
    /// Only the speed down the lane is kept; no spin.
    void straighten();
    void reportArrival();
    void startLaneModel();
    void stepLaneModel(float dt);
    void handOff();
    void record();

    engine::RigidBody* m_rigidBody = nullptr;
    engine::Vec3 m_initalPos;
    engine::Quat m_initalRot;
    bool m_fired = false;
    bool m_mouseDown = false;
    engine::Vec3 m_prevLoc;
    bool m_arrived = false;    // the pit (or the watch below) has ended this throw
    float m_rollTime = 0.0f;   // seconds since the launch
    float m_stillTime = 0.0f;  // seconds below stuckSpeed
    LaneOil* m_oil = nullptr;  // the scene's lane oil, found at launch (null: the physics does all)
    bool m_onLane = false;     // the lane model moves the ball (its body held kinematic)
    bool m_laneDone = false;   // this throw's lane part is over
    bool m_pinsMet = false;    // this throw has touched a pin
    LaneRoll m_roll;
    std::vector<engine::Vec2> m_contacts;  // the lane part's contact points (x, z), for the oil's wear
    std::vector<BallTrackPoint> m_track;
    double m_launchedAt = -1.0;
};

}  // namespace Alleycraft
