#pragma once
// The banner: on each hub onShowTitleCard it shows the text, sliding in from a little below its place,
// and slides back there, fading, 3 s later: never down as far as the throw readout. At the lane's own (classic) timings
// a new title never cancels the hide of an earlier one. At the quick ones a ball's result and the next ball's "Frame N
// throw M" come about a second apart, so the result's hide would slide the new card away after a moment: there the
// newer title takes the banner over and keeps it its own 3 s. Its elastic slide-in bounces only a little past its
// place, under the score sheet; at game over it gives way to the results panel.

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
    /// Hub: the match is over; the banner gives way to the results panel.
    void onGameOver(bool victory);
    /// Fades the banner where it is and drops its pending hide, so it stays hidden until the next
    /// title: for what comes up over its place (the results, every player's row of the sheet).
    void giveWay();
    /// Shows the banner: from a little below its place, fading in, and hides it 3 s later.
    void moveDown();
    /// Hides the banner: it slides down a little, fading out.
    void moveUp();

private:
    int m_shown = 0;      // titles shown so far
    int m_takenOver = 0;  // the hides of the titles up to this one no longer apply
};

}  // namespace Alleycraft
