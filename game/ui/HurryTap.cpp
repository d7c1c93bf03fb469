#include "game/ui/HurryTap.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/LaneFlow.h"
#include "game/players/AIPlayer.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

HurryTap::HurryTap() {
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&HurryTap::onFireBall);
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&HurryTap::onResetPlayer);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&HurryTap::onGameOver);
}

void HurryTap::onFireBall() { m_armed = true; }
void HurryTap::onResetPlayer(int) { m_armed = false; }
void HurryTap::onGameOver(bool) { m_armed = false; }

bool HurryTap::armed() const {
    if (m_armed) return true;
    for (const AIPlayer* ai : engine().findObjectsOfType<AIPlayer>())
        if (ai->waiting()) return true;
    return false;
}

void HurryTap::update() {
    if (time().timeScale() == 0.0f || !input().getMouseButtonDown(0) || !armed()) return;
    const engine::Vec3 at = input().mousePosition();
    if (onButton({at.x, at.y})) return;
    if (m_armed)
        for (LaneFlow* flow : engine().findObjectsOfType<LaneFlow>()) flow->hurry();
    for (AIPlayer* ai : engine().findObjectsOfType<AIPlayer>()) ai->hurry();
}

bool HurryTap::onButton(engine::Vec2 at) const {
    // Only a button the player can see counts: the sheet's band is an undrawn zone.
    for (const TouchButton2* b : engine().findObjectsOfType<TouchButton2>()) {
        if (!b->getComponent<engine::ui::Image>()) continue;
        const engine::Rect z = b->getTouchZone();
        if (at.x > z.x && at.x <= z.x + z.width && at.y > z.y && at.y <= z.y + z.height) return true;
    }
    return false;
}

}  // namespace Alleycraft
