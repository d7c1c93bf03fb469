// The banner: slides in from below with the title, away after 3 s; a second title never cancels
// the first one's hide, except at the lane's quick timings, where the next ball's card comes a
// second after the result and keeps the banner its own 3 s.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/core/LaneFlow.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/Scoreboard.h"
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
    // Where it comes in from and goes down to, fading: a little under its place, above the throw readout.
    static constexpr float BELOW = -150.0f;
    float alpha() const { return card.canvasGroup->alpha; }
};

}  // namespace

TEST(TitleCard, SlidesInWithTheTextAndAwayThreeSecondsLater) {
    Banner b;
    Hub::showTitleCard("Frame 1 throw 1");
    EXPECT_EQ(b.card.label->text, "Frame 1 throw 1");
    EXPECT_EQ(b.y(), Banner::BELOW);  // below, at once
    EXPECT_EQ(b.alpha(), 0.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), 0.0f);
    EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
    b.engine.advance(2.0);  // 3 s: leaves from just above its place
    EXPECT_EQ(b.y(), 50.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), Banner::BELOW);
    EXPECT_EQ(b.alpha(), 0.0f);
}

TEST(TitleCard, ASecondTitleRestartsTheSlideButKeepsTheFirstHide) {
    Banner b;
    Hub::showTitleCard("7 Pins!");
    b.engine.advance(1.0);
    Hub::showTitleCard("Frame 1 throw 2");  // 1 s
    EXPECT_EQ(b.card.label->text, "Frame 1 throw 2");
    EXPECT_EQ(b.y(), Banner::BELOW);
    b.engine.advance(2.0);  // 3 s: the first title's hide
    EXPECT_EQ(b.y(), 50.0f);
    b.engine.advance(1.0);  // 4 s: the second's hide jumps it back first
    EXPECT_EQ(b.y(), 50.0f);
    EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), Banner::BELOW);
}

// The elastic slide-in bounces past the banner's place, but never up into the score sheet resting
// above it (a full bounce of a 1200-unit slide rose 450 units, across the sheet's totals).
TEST(TitleCard, TheSlideInBouncesUnderTheSheet) {
    Banner b;
    b.ui.scoreboard->rectTransform->anchoredPosition = {0.0f, 0.0f};
    const float sheetBottom = b.ui.scoreboard->rectTransform->rect().y;
    Hub::showTitleCard("Strike!");
    float highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        b.engine.runFrame();
        const engine::Rect r = b.card.rectTransform->rect();
        highest = std::max(highest, b.y());
        EXPECT_LT(r.y + r.height, sheetBottom) << "frame " << frame;
    }
    EXPECT_GT(highest, 50.0f);  // still an elastic bounce
    EXPECT_EQ(b.y(), 0.0f);
}

// At game over the last ball's title gives way to the results panel at once, and its pending hide
// does not bring it back into view.
TEST(TitleCard, FadesForTheResultsAndStaysHidden) {
    Banner b;
    Hub::showTitleCard("No pins");
    b.engine.advance(1.1);
    ASSERT_FLOAT_EQ(b.alpha(), 1.0f);
    Hub::gameover(true);
    b.engine.advance(0.3);
    EXPECT_EQ(b.alpha(), 0.0f);
    for (int second = 0; second < 4; ++second) {
        b.engine.advance(1.0);
        EXPECT_EQ(b.alpha(), 0.0f) << second;
    }
}

TEST(TitleCard, WorksWithoutALabel) {
    Banner b;
    b.card.label = nullptr;
    Hub::showTitleCard("Strike!");
    b.engine.advance(1.0);
    EXPECT_EQ(b.y(), 0.0f);
}

// Through the match's own cycle after a ball: the result's title, then the next ball's card. At the
// classic pace they come 6.5 s apart and each leaves 3 s after it came; at the quick pace 1.1 s apart,
// and the card stays its full 3 s instead of going with the result's hide.
TEST(TitleCard, TheNextBallsCardKeepsItsThreeSecondsAtEachPace) {
    struct Case {
        const char* name;
        int pace;
        double result, card;  // when the two titles come, seconds after the pit
    } cases[] = {{"classic", 0, 3.0, 9.5}, {"quick", 1, 1.0, 2.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("alleycraft-title-" + std::to_string(::getpid()) + "-" + c.name);
        std::filesystem::remove_all(folder);
        {
            Banner b;
            b.engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
            b.engine.settings().setInt(Alleycraft::LaneFlow::PACE_KEY, c.pace);
            b.engine.createObject("GameScript").addComponent<Alleycraft::GameScript>();
            b.engine.advance(5.0);  // the first ball's card has come and gone
            ASSERT_EQ(b.y(), Banner::BELOW);
            Hub::ballHitBowlingPit("bowlingPit");
            const double pit = b.engine.time().time();
            auto at = [&](double t) { b.engine.advance(pit + t - b.engine.time().time()); };
            at(c.result + 0.5);
            EXPECT_EQ(b.card.label->text, "0 Pins!");
            at(c.card + 0.05);
            EXPECT_EQ(b.card.label->text, "Frame 1 throw 2");
            // In view from the end of its slide until 3 s after it came.
            for (double t : {1.1, 2.0, 2.9}) {
                at(c.card + t);
                EXPECT_EQ(b.y(), 0.0f) << t << " s after the card";
                EXPECT_FLOAT_EQ(b.alpha(), 1.0f) << t << " s after the card";
            }
            at(c.card + 4.1);
            EXPECT_EQ(b.y(), Banner::BELOW);
            EXPECT_EQ(b.alpha(), 0.0f);
        }
        std::filesystem::remove_all(folder);
    }
}
