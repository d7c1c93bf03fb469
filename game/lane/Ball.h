#pragma once
// A player's ball: waits kinematic in front of the bowler (the human may slide it across the lane
// by dragging it), is launched with one force in its own frame plus a fixed spin, snaps onto the
// gutter's centre line when it drops into a gutter, and goes back to its start on reset.
// A launched ball always ends its throw: should it stop, leave the lane or fall out of the world
// before reaching the pit, it reports the pit arrival itself.

#include <string>

#include "engine/physics/RigidBody.h"
#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Alleycraft {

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
    bool mouseDown() const { return m_mouseDown; }
    engine::Vec3 initialPosition() const { return m_initalPos; }

private:
    void _fireBall(engine::Vec3 vec);
    /// Only the speed down the lane is kept; no spin.
    void straighten();
    void reportArrival();

    engine::RigidBody* m_rigidBody = nullptr;
    engine::Vec3 m_initalPos;
    engine::Quat m_initalRot;
    bool m_fired = false;
    bool m_mouseDown = false;
    engine::Vec3 m_prevLoc;
    bool m_arrived = false;    // the pit (or the watch below) has ended this throw
    float m_rollTime = 0.0f;   // seconds since the launch
    float m_stillTime = 0.0f;  // seconds below stuckSpeed
};

}  // namespace Alleycraft
