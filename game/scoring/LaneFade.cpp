#include "game/scoring/LaneFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void LaneFade::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

LaneFade::LaneFade() {
    subscribeWhileEnabled<BaseGameManager::OnFadeOut>(&LaneFade::onFadeOut);
    subscribeWhileEnabled<BaseGameManager::OnFadeIn>(&LaneFade::onFadeIn);
    subscribeWhileEnabled<BaseGameManager::OnResetPin>(&LaneFade::onResetPin);
    subscribeWhileEnabled<BaseGameManager::OnRemovePin>(&LaneFade::onRemovePin);
}

void LaneFade::onFadeOut() {
    const int fade = ++m_fades;
    m_out = true;
    m_darkening = false;
    m_changePending = false;
    invokeAfter(darkenDelay, [this, fade] {
        if (fade != m_fades || !m_out || !canvasGroup) return;
        m_darkening = true;
        engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, 1.0f, fadeTime, engine::ui::Ease::InOutQuint);
    });
}

void LaneFade::onFadeIn() {
    m_out = false;
    if (m_darkening)
        darkNow();
    else
        m_changePending = true;
}

void LaneFade::onResetPin() {
    if (!m_changePending) return;
    m_changePending = false;
    darkNow();
}

void LaneFade::onRemovePin() { m_changePending = false; }

void LaneFade::darkNow() {
    if (!canvasGroup) return;
    // Dark at once, whatever the darkening had reached: the rack changes in this very frame.
    engine::ui::tweens(engine()).cancelAll(*canvasGroup);
    canvasGroup->alpha = 1.0f;
    const int fade = m_fades;
    invokeAfter(holdTime, [this, fade] {
        if (fade != m_fades || m_out || !canvasGroup) return;
        engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, 0.0f, fadeTime, engine::ui::Ease::InOutQuint);
    });
}

}  // namespace Alleycraft
