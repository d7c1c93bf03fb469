#include "game/ui/FirstThrowTip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BaseGameManager.h"
#include "game/ui/ShowThenFade.h"

namespace Alleycraft {

FirstThrowTip::FirstThrowTip() { subscribeWhileEnabled<BaseGameManager::OnFireBall>(&FirstThrowTip::onFireBall); }

void FirstThrowTip::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void FirstThrowTip::onFireBall() {
    if (canvasGroup && canvasGroup->alpha > 0.0f) fadeOutNow(*this, canvasGroup, m_showing, fadeSeconds);
}

}  // namespace Alleycraft
