#include "game/ui/ThrowHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"

namespace Alleycraft {

void ThrowHint::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

void ThrowHint::show(const std::string& text) {
    m_shown = text;
    // In the log as well: a test or a bug report can tell what the player was told.
    engine::Log::info("hint: " + text);
    if (label) label->text = text;
    const int showing = ++m_showing;
    if (!canvasGroup) return;
    engine::ui::tweens(engine()).cancelAll(*canvasGroup);
    canvasGroup->alpha = 1.0f;
    invokeAfter(showSeconds, [this, showing] {
        if (showing == m_showing && canvasGroup)
            engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, 0.0f, fadeSeconds, engine::ui::Ease::InOutQuint);
    });
}

}  // namespace Alleycraft
