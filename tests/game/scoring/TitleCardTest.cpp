// The banner: slides in from below with the title, away after 3 s; a second title never cancels
// the first one's hide.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/TitleCard.h"

using Hub = Alleycraft::BaseGameManager;

namespace {

struct Banner {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Alleycraft::ScoreSheet ui = Alleycraft::buildScoreSheet(engine);
    Alleycraft::TitleCard& card = *ui.titleCard;

    Banner() { engine.runFrame(); }
    float y() const { return card.rectTransform->anchoredPosition.y; }
    float alpha() const { return card.canvasGroup->alpha; }
};

}  // namespace

TEST(TitleCard, SlidesInWithTheTextAndAwayThreeSecondsLater) {
    Banner b;
    Hub::showTitleCard("Frame 1 throw 1");
    EXPECT_EQ(b.card.label->text, "Frame 1 throw 1");
    EXPECT_EQ(b.y(), -1200.0f);  // below, at once
    EXPECT_EQ(b.alpha(), 0.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), 0.0f);
    EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
    b.engine.advance(2.0);  // 3 s: leaves from just above its place
    EXPECT_EQ(b.y(), 50.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), -1200.0f);
    EXPECT_EQ(b.alpha(), 0.0f);
}

TEST(TitleCard, ASecondTitleRestartsTheSlideButKeepsTheFirstHide) {
    Banner b;
    Hub::showTitleCard("7 Pins!");
    b.engine.advance(1.0);
    Hub::showTitleCard("Frame 1 throw 2");  // 1 s
    EXPECT_EQ(b.card.label->text, "Frame 1 throw 2");
    EXPECT_EQ(b.y(), -1200.0f);
    b.engine.advance(2.0);  // 3 s: the first title's hide
    EXPECT_EQ(b.y(), 50.0f);
    b.engine.advance(1.0);  // 4 s: the second's hide jumps it back first
    EXPECT_EQ(b.y(), 50.0f);
    EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), -1200.0f);
}

TEST(TitleCard, WorksWithoutALabel) {
    Banner b;
    b.card.label = nullptr;
    Hub::showTitleCard("Strike!");
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), 0.0f);
}
