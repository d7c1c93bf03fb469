#pragma once
// Carries the view down the lane behind the ball in play: each frame, after everything else has moved,
// the object eases towards (0, 0, ball z), never past maxZ. The camera itself is an offset child of
// this object, so the view's height and pull-back come from the scene. When the lane begins to reset
// (fadeOut) it glides back to where it stood at the start, arriving as the rack changes, so the next
// ball is in view when its title card comes up even at the quick pace; it follows again once the
// player is reset.

#include "game/core/HubComponent.h"

namespace engine {
class Transform;
}

namespace Alleycraft {

class FollowCamera : public HubComponent {
public:
    FollowCamera();

    /// Largest lane coordinate z the follow target may take, world units.
    float maxZ = 18.0f;
    /// Approach rate, per second: the share of the remaining distance covered is frame time x lerpTime.
    float lerpTime = 5.0f;

    void lateUpdate() override;

    /// Hub handler: follow `t` (the ball of the player whose turn has begun) from now on.
    void onSetActiveBall(engine::Transform& t);
    /// One easing step towards the followed ball; nothing when there is none.
    void lerpTowardsBallTransform();

    /// Hub handler: the lane is about to reset; glide home by the rack change.
    void onFadeOut();
    /// Hub handler: the player's ball is back at the start; follow it again.
    void onResetPlayer(int playerIndex);

    /// Whether the camera is on its way home (or waiting there) for the next ball.
    bool returning() const { return m_returning; }

    /// The ball being followed, or null.
    engine::Transform* ballTransform() const { return m_ballTransform; }

private:
    bool ballStillExists();
    void glideHome();

    engine::Transform* m_ballTransform = nullptr;
    // The objects' version at which the ball was last found: until it moves, it is still there.
    unsigned long long m_ballSeenVersion = 0;
    bool m_ballSeen = false;

    bool m_homeKnown = false;
    float m_homeZ = 0.0f;       // where the rig stood when first updated: the players' start
    bool m_returning = false;   // from fadeOut until the player is reset
    float m_returnFrom = 0.0f;  // z the glide home began at
    float m_returnSeconds = 0.0f, m_returnElapsed = 0.0f;
};

}  // namespace Alleycraft
