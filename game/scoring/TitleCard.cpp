#include "game/scoring/TitleCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/core/LaneFlow.h"
#include "game/scoring/ScoreDisplay.h"

namespace Alleycraft {

namespace {
constexpr engine::Vec3 BELOW{0.0f, -1200.0f, 0.0f};  // canvas units: out of view under the rest position
constexpr engine::Vec3 LEAVING_FROM{0.0f, 50.0f, 0.0f};
}  // namespace

void TitleCard::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (!rectTransform) rectTransform = getComponent<engine::ui::RectTransform>();
}

TitleCard::TitleCard() { subscribeWhileEnabled<BaseGameManager::OnShowTitleCard>(&TitleCard::onShowTitleCard); }

void TitleCard::onShowTitleCard(const std::string& str) {
    if (label) label->text = str;
    if (LaneFlow::quickNow(engine())) m_takenOver = m_shown;
    moveDown();
}

void TitleCard::moveDown() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 0.0f, 1.0f, rectTransform, BELOW, {0.0f, 0.0f},
                             fadeTime, engine::ui::Ease::OutElastic);
    const int shown = ++m_shown;
    invokeAfter(SHOW_SECONDS, [this, shown] {
        if (shown > m_takenOver) moveUp();
    });
}

void TitleCard::moveUp() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 1.0f, 0.0f, rectTransform, LEAVING_FROM,
                             {BELOW.x, BELOW.y}, fadeTime, engine::ui::Ease::InOutQuint);
}

}  // namespace Alleycraft
