#pragma once
// How to bowl, in two lines: on the practice lane it is in view from the start until the first ball
// is thrown, so a player who goes there first learns the flick, the hook, the slide and the turn
// without opening a menu (a match has it in its pause panel's "How to bowl").

#include "game/core/HubComponent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Alleycraft {

class FirstThrowTip : public HubComponent {
public:
    static constexpr const char* TEXT =
        "Flick up the screen to bowl; curve the flick to hook.\nDrag the ball to move it, drag beside it to turn it.";

    engine::ui::CanvasGroup* canvasGroup = nullptr;  // the own object's group when left null
    float fadeSeconds = 0.6f;

    FirstThrowTip();
    void onCreate() override;
    /// Hub: the first throw takes the tip away for good.
    void onFireBall();

private:
    int m_showing = 0;
};

}  // namespace Alleycraft
