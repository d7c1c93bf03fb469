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
// Canvas units under the rest position where the banner comes in from and goes down to, fading: no
// lower, so that on its way it never passes over the throw readout in the bottom right corner (a
// slide from out of view below crossed it, with the ball's figures on it).
constexpr engine::Vec3 BELOW{0.0f, -150.0f, 0.0f};
constexpr engine::Vec3 LEAVING_FROM{0.0f, 50.0f, 0.0f};
// The elastic ease-out first reaches its place at this point of the slide; it then rises 37% of the
// slide past it. From there its bounces are drawn 110 canvas units high at the first, under the score
// sheet, whatever the length of the slide.
constexpr float FIRST_ARRIVAL = 0.075f;
constexpr float FIRST_RISE = 0.373f;
constexpr float BOUNCE_UNITS = 110.0f;
constexpr float GIVE_WAY_SECONDS = 0.25f;  // the banner's fade as something comes up over its place

// Canvas units above the rest position at `t` of the slide-in (negative: below it).
float slideIn(float t) {
    const float e = engine::ui::evaluate(engine::ui::Ease::OutElastic, t);
    return t < FIRST_ARRIVAL ? BELOW.y * (1.0f - e) : (e - 1.0f) * BOUNCE_UNITS / FIRST_RISE;
}
}  // namespace

void TitleCard::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (!rectTransform) rectTransform = getComponent<engine::ui::RectTransform>();
}

TitleCard::TitleCard() {
    subscribeWhileEnabled<BaseGameManager::OnShowTitleCard>(&TitleCard::onShowTitleCard);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&TitleCard::onGameOver);
}

void TitleCard::onShowTitleCard(const std::string& str) {
    if (label) label->text = str;
    if (LaneFlow::quickNow(engine())) m_takenOver = m_shown;
    moveDown();
}

void TitleCard::onGameOver(bool) { giveWay(); }

void TitleCard::giveWay() {
    m_takenOver = m_shown;  // no pending hide brings it back
    engine::ui::TweenService& tweens = engine::ui::tweens(engine());
    if (rectTransform) tweens.cancelAll(*rectTransform);
    if (canvasGroup) tweens.fadeAlpha(*canvasGroup, 0.0f, GIVE_WAY_SECONDS, engine::ui::Ease::InOutQuint);
}

void TitleCard::moveDown() {
    engine::ui::TweenService& tweens = engine::ui::tweens(engine());
    engine::ui::slideAndFade(tweens, canvasGroup, 0.0f, 1.0f, nullptr, {}, {}, fadeTime, engine::ui::Ease::OutElastic);
    if (rectTransform) {
        tweens.cancelAll(*rectTransform);
        rectTransform->anchoredPosition = {0.0f, BELOW.y};
        engine::ui::RectTransform* rect = rectTransform;
        tweens.value(*rectTransform, 0.0f, 1.0f, fadeTime, engine::ui::Ease::Linear, [rect](float t) {
            rect->anchoredPosition = {0.0f, slideIn(t)};
        });
    }
    const int shown = ++m_shown;
    invokeAfter(SHOW_SECONDS, [this, shown] {
        if (shown > m_takenOver) moveUp();
    });
}

void TitleCard::moveUp() {
    if (rectTransform) engine::ui::tweens(engine()).cancelAll(*rectTransform);  // a slide-in still running
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 1.0f, 0.0f, rectTransform, LEAVING_FROM,
                             {BELOW.x, BELOW.y}, fadeTime, engine::ui::Ease::InOutQuint);
}

}  // namespace Alleycraft
