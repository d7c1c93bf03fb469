#pragma once
// A tap or click while the lane works after a throw (from the throw to the next ball being ready),
// anywhere but on a drawn button, hurries the rest of that cycle to the quick timings (LaneFlow); so
// does one while the computer waits to bowl, for the rest of its waits (AIPlayer). Not while paused:
// the pause panel has the taps then.

#include "game/core/HubComponent.h"

namespace Alleycraft {

class HurryTap : public HubComponent {
public:
    HurryTap();

    void update() override;

    /// Hub: the ball is on its way; the lane's wait begins.
    void onFireBall();
    /// Hub: the next ball is ready (or the match is over): nothing left to hurry.
    void onResetPlayer(int pi);
    void onGameOver(bool vic);

    /// Whether a tap now would hurry the lane or the computer.
    bool armed() const;

private:
    bool onButton(engine::Vec2 at) const;
    bool m_armed = false;
};

}  // namespace Alleycraft
