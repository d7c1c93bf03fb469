#pragma once
// A human at the lane: turns its ball by dragging anywhere but on the ball, and bowls with an upward
// flick. At the default rank 0 every accepted flick pushes the ball straight along the way it faces
// with power x the flick's speed in pixels per second; aiming is sliding and turning the ball first.

#include "engine/core/Math.h"
#include "game/players/BasePlayer.h"

namespace Alleycraft {

class HumanPlayer : public BasePlayer {
public:
    /// Degrees of turn per unit of the "Mouse X" axis per second.
    float rotationSpeed = 5.0f;
    /// Accepted flick directions lie strictly between minAngle and maxAngle, degrees (90 is up).
    float minAngle = 80.0f;
    float maxAngle = 100.0f;
    /// Power taken off per rank level.
    float powerScalarPerLevel = 0.25f;

    HumanPlayer();

    /// The base start-up, then the effective power and sideways share from the stored "Rank".
    void onStart() override;
    /// The base subscriptions, then onFlick.
    void onEnable() override;
    void onDisable() override;
    /// Turns the ball while it is this player's turn.
    void update() override;

    /// Turns the ball about its own vertical axis by "Mouse X" while the button is held over any
    /// collider that is not a ball.
    void rotateBall();
    /// Hub: a flick from `startPos` to `endPos` (pixels) that took `swipeTime` seconds; launches the
    /// ball when it is an upward, quick, steep flick in this player's open turn.
    void onFlick(engine::Vec3 startPos, engine::Vec3 endPos, float swipeTime);

    /// Effective launch power after the rank.
    float effectivePower() const { return m_power; }
    /// Effective sideways share after the rank.
    float effectiveXScalar() const { return m_xScalar; }

private:
    float m_power = 0.0f;
    float m_xScalar = 0.0f;
};

}  // namespace Alleycraft
