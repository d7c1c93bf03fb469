#include "game/scoring/BannerStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/ui/Palette.h"

namespace Alleycraft {

namespace {
using engine::Color;
constexpr Color STRIKE_PLATE{0.98f, 0.74f, 0.16f, 0.97f};
constexpr Color STRIKE_INK{0.16f, 0.08f, 0.0f, 1.0f};
constexpr Color STRIKE_RING{1.0f, 0.93f, 0.55f, 1.0f};
constexpr Color SPARE_PLATE{0.06f, 0.62f, 0.56f, 0.97f};
constexpr Color SPARE_INK = palette::WHITE;
constexpr Color SPARE_RING{0.55f, 1.0f, 0.92f, 1.0f};
using palette::WHITE;
constexpr Color QUIET_PLATE{0.20f, 0.22f, 0.26f, 0.92f};
constexpr Color QUIET_INK{0.78f, 0.80f, 0.84f, 1.0f};
constexpr float RESTING_GLOW = 0.35f;  // the ring's alpha once the burst is over
}  // namespace

BannerStyle::Kind BannerStyle::kindOf(const std::string& title) {
    if (title == "Strike!") return Kind::Strike;
    if (title == "Spare!") return Kind::Spare;
    if (title == "0 Pins!") return Kind::Quiet;
    return Kind::Plain;
}

void BannerStyle::onStart() { takeLook(); }

void BannerStyle::takeLook() {
    if (m_tookLook) return;
    m_tookLook = true;
    if (rect) m_size = rect->sizeDelta;
    if (label) m_ink = label->color;
    if (plate) {
        m_plate = plate->color;
        m_plateOutline = plate->outlineColor;
    }
    if (glow) glow->alpha = 0.0f;
}

BannerStyle::BannerStyle() { subscribeWhileEnabled<BaseGameManager::OnShowTitleCard>(&BannerStyle::onShowTitleCard); }

void BannerStyle::onShowTitleCard(const std::string& str) {
    takeLook();
    m_kind = kindOf(str);
    const bool strike = m_kind == Kind::Strike, celebrate = strike || m_kind == Kind::Spare;
    engine::ui::TweenService& tw = engine::ui::tweens(engine());
    tw.cancelAll(*this);
    const bool quiet = m_kind == Kind::Quiet;
    if (plate) {
        plate->color = quiet ? QUIET_PLATE : !celebrate ? m_plate : strike ? STRIKE_PLATE : SPARE_PLATE;
        plate->outlineColor = celebrate ? WHITE : m_plateOutline;
    }
    if (label) {
        label->color = quiet ? QUIET_INK : !celebrate ? m_ink : strike ? STRIKE_INK : SPARE_INK;
        // The banner heard the title first and wrote it; a miss is not cheered.
        if (quiet) label->text = "No pins";
    }
    if (rect) rect->sizeDelta = m_size;
    if (glow) {
        tw.cancelAll(*glow);
        glow->alpha = 0.0f;
        if (auto* ring = glow->getComponent<engine::ui::Image>())
            ring->outlineColor = strike ? STRIKE_RING : SPARE_RING;
    }
    if (!celebrate) return;
    // The plate bursts in larger and settles; the ring flares and calms to a glow. The text keeps
    // its size: every size of text is a font atlas of its own.
    tw.value(*this, 0.0f, 1.0f, burstSeconds, engine::ui::Ease::OutQuint, [this](float v) {
        const float s = 1.0f + burstScale * (1.0f - v);
        if (rect) rect->sizeDelta = m_size * s;
    });
    if (glow) {
        glow->alpha = 1.0f;
        tw.fadeAlpha(*glow, RESTING_GLOW, glowSeconds, engine::ui::Ease::OutQuint);
    }
}

}  // namespace Alleycraft
