#include "game/ui/ThrowHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowThenFade.h"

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
    showThenFade(*this, canvasGroup, m_showing, showSeconds, fadeSeconds);
}

}  // namespace Alleycraft
