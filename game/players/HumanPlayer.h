#pragma once
// A human at the lane: turns its ball by dragging anywhere but on the ball, and bowls with an upward
// flick. At the default rank 0 every accepted flick pushes the ball straight along the way it faces
// with power x the flick's speed in pixels per second; aiming is sliding and turning the ball first.

#include <optional>

#include "engine/base/Math.h"
#include "game/lane/Ball.h"
#include "game/players/BasePlayer.h"
#include "game/players/FlickResponse.h"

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
    /// When set, the flick's speed goes through this curve (reference pixels per second in, launch
    /// speed out) before power applies; unset, the launch is power x the raw pixels per second.
    std::optional<FlickResponse> response;

    /// Hears onFlick besides the base subscriptions.
    HumanPlayer();

    /// The base start-up, then the effective power and sideways share from the stored "Rank".
    void onStart() override;
    /// Turns the ball while it is this player's turn.
    void update() override;

    /// Turns the ball about its own vertical axis by "Mouse X" while the button is held over any
    /// collider that is not a ball.
    void rotateBall();
    /// Hub: a flick from `startPos` to `endPos` (pixels) that took `swipeTime` seconds; launches the
    /// ball when it is an upward, quick, steep flick in this player's open turn.
    void onFlick(engine::Vec3 startPos, engine::Vec3 endPos, float swipeTime);

    /// A stroke from `startPos` to `endPos` (pixels) that the flick recogniser refused because the
    /// finger (or mouse) rested before letting go: in this player's open turn, when it went up the
    /// screen more than sideways, the player is told to keep moving.
    void onRestedFlick(engine::Vec3 startPos, engine::Vec3 endPos);

    /// The hint after a flick refused for resting before the lift.
    static constexpr const char* REST_HINT = "Keep your finger moving as you let go";

    /// Why a refused flick was refused, as a hint for the player: "Flick faster" for a steep flick
    /// that took too long, "Flick up the lane" for one that went down or too far sideways; empty for a
    /// drag that was not meant as a throw (sideways: turning the ball). `d` is end - start, pixels.
    static const char* refusalHint(engine::Vec3 d, float swipeTime, float minAngle, float maxAngle);

    /// Effective launch power after the rank.
    float effectivePower() const { return m_power; }
    /// Effective sideways share after the rank.
    float effectiveXScalar() const { return m_xScalar; }

protected:
    /// With a flick curve, an automatic throw's strength counts as a flick of that many reference
    /// pixels per second, so the shot clock's throws spread over the same speeds as the player's own.
    float automaticThrowSpeed(float strength) override;
    /// An automatic throw is released as a straight flick: the style's revs, end over end.
    BallSpin automaticThrowSpin() override;

private:
    /// The pocket of a ball hooking towards the higher boards; the other hand's is its mirror.
    static constexpr float POCKET_BOARD = 17.5f;
    /// A hooking release leaves on its hook line, the way a bowler lines up for the ball they throw:
    /// out towards the dry outside boards at the angle (degrees, positive towards higher boards) that
    /// brings this release, at `launchSpeed` (m/s), back into the pocket on its hook side, by the
    /// lane's own model on the oil as it is now; the bow still decides how steeply it enters. A line
    /// with no room on the lane for the ball's whole hook eases the axis rotation in `spin` until it
    /// fits (LaneAim::hookLine). 0 for a ball that does not hook or a lane without oil.
    float hookLineAngle(BallSpin& spin, float launchSpeed) const;
    void hint(const char* text);
    float m_power = 0.0f;
    float m_xScalar = 0.0f;
    bool m_pressOnBall = false;  // the press being held started on the ball: it slides, not turns
};

}  // namespace Alleycraft
