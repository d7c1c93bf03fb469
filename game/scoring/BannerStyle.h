#pragma once
// How the title banner greets a ball: a strike and a spare are celebrated (a gold or a teal plate,
// a glowing ring around it, and the plate bursts in larger and settles); a ball that took no pin is
// told quietly (a grey plate reading "No pins", no exclamation); every other title keeps the
// banner's own look. It hears the same titles as the banner.

#include <string>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class BannerStyle : public HubComponent {
public:
    BannerStyle();

    enum class Kind { Plain, Strike, Spare, Quiet };

    /// The banner's plate, its text, its placement and the ring around it (its own group); each
    /// may be absent.
    engine::ui::Image* plate = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::CanvasGroup* glow = nullptr;
    /// Seconds of the burst and of the ring's fade to its resting glow.
    float burstSeconds = 0.8f;
    float glowSeconds = 1.4f;
    /// How much larger the banner bursts in, as a share of its size.
    float burstScale = 0.35f;

    /// What a title calls for: "Strike!" and "Spare!" are celebrated, "0 Pins!" is quiet.
    static Kind kindOf(const std::string& title);

    /// Takes the banner's own look, to return to after a celebration (unless a title came first and
    /// took it then).
    void onStart() override;

    /// Hub: a title is shown.
    void onShowTitleCard(const std::string& str);

    Kind shown() const { return m_kind; }

private:
    // The match's first title can come before this component has started: the look is taken once,
    // from whichever comes first, and never from a banner this component has already changed.
    void takeLook();
    bool m_tookLook = false;
    Kind m_kind = Kind::Plain;
    engine::Vec2 m_size;
    engine::Color m_plate, m_plateOutline, m_ink;
};

}  // namespace Alleycraft
