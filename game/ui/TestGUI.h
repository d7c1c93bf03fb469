#pragma once
// A keyboard-driven panel: each press of the space key slides it out of view (fading out) or back
// in (fading in), starting with out. Slides run on game time. At game over it slides out by itself:
// the results panel comes up over its corner (space still brings it back).

#include "game/core/HubComponent.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Alleycraft {

class TestGUI : public HubComponent {
public:
    TestGUI();

    /// Seconds of each slide and fade.
    float fadeTime = 1.0f;
    /// The panel's transparency; may be absent.
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// The sliding panel; may be absent.
    engine::ui::RectTransform* rectTransform = nullptr;
    /// Whether the panel is slid out.
    bool buttonstate = false;

    void onStart() override;
    /// Back on (a replay had it off): a match that ended unheard meanwhile still slides it out.
    void onEnable() override;
    void update() override;

    /// Slides the panel back in when it is out, else out.
    void buttontest();
    /// Hub: the match is over; the panel slides out, if it is in.
    void onGameOver(bool victory);
    /// Slides out: down by 1000 units, fading out.
    void moveUp();
    /// Slides in from 1200 units below, fading in.
    void moveDown();

private:
    bool m_heardGameOver = false;  // the slide out at game over comes once, whatever space does after it
};

}  // namespace Alleycraft
