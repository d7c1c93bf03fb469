#pragma once
// The banner: on each hub onShowTitleCard it shows the text, sliding in from below, and slides away
// again 3 s later. A new title never cancels the hide of an earlier one.

#include <string>

#include "game/core/HubComponent.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class TitleCard : public HubComponent {
public:
    TitleCard();

    /// Seconds of each slide and fade.
    float fadeTime = 1.0f;
    /// The banner's transparency (the own object's group when left null).
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// The banner's placement (the own object's rect when left null).
    engine::ui::RectTransform* rectTransform = nullptr;
    /// The banner's text; may be absent.
    engine::ui::Text* label = nullptr;

    void onCreate() override;

    /// Hub: shows `str`.
    void onShowTitleCard(const std::string& str);
    /// Shows the banner: from below the screen, fading in, and hides it 3 s later.
    void moveDown();
    /// Hides the banner: it slides down out of view, fading out.
    void moveUp();
};

}  // namespace Alleycraft
