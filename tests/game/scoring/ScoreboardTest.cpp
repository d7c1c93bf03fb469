// The score sheet on the real sheet asset: classing of each ball (title, cue, mark), totals, the
// caption and per-player sheets, and when the sheet is in view.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "tests/game/support/HubRecorder.h"

using namespace AlleycraftTest;
using Alleycraft::Scoreboard;

namespace {

struct Sheet {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Alleycraft::ScoreSheet ui;
    HubRecorder* recorder = nullptr;

    Sheet() {
        Alleycraft::GameScript::MAX_NOM_FRAMES = 9;  // class-wide: another test may have left it changed
        ui = Alleycraft::buildScoreSheet(engine);
        recorder = &engine.createObject("Recorder").addComponent<HubRecorder>();
        engine.runFrame();
    }
    Scoreboard& board() { return *ui.scoreboard; }
    // The text of the box "f<n>t<ball>" (n from 1), or of the total "f<n>s" when ball is 0.
    std::string box(int n, int ball = 0) {
        engine::ui::Text* t =
            board().frameLabel(ball ? Alleycraft::markLabelName(n - 1, ball) : Alleycraft::totalLabelName(n - 1));
        return t ? t->text : "<missing>";
    }
    // Scores one ball and returns the events the scoreboard raised in doing so.
    std::vector<std::string> score(int frame, int ball, int pins, bool gutter = false, int player = 0) {
        recorder->take();
        Hub::setScore(frame, ball, pins, gutter, player);
        auto events = HubRecorder::events(recorder->take());
        events.pop_back();  // the setScore itself, heard after the scoreboard
        return events;
    }
    float alpha() { return ui.scoreboard->canvasGroup->alpha; }
    engine::Vec2 at() { return ui.scoreboard->rectTransform->anchoredPosition; }
};

std::vector<std::string> announced(const std::string& title, const std::string& cue) {
    return {"showTitleCard(\"" + title + "\")", cue};
}

}  // namespace

TEST(Scoreboard, ClassesEachBallAndMarksItsBox) {
    struct Ball {
        int frame, ball, pins;
        bool gutter;
        std::string title, cue, mark;
    };
    struct Case {
        const char* name;
        std::vector<Ball> balls;
    } cases[] = {
        {"strike", {{0, 1, 10, false, "Strike!", "strikeUI()", "X"}}},
        {"7 then spare",
         {{0, 1, 7, false, "7 Pins!", "pinKnockDown(7)", "7"}, {0, 2, 3, false, "Spare!", "spareUI()", "/"}}},
        {"gutter ball", {{0, 1, 0, true, "Gutter Ball!", "gutterBallUI()", "0"}}},
        {"no pin, no gutter", {{0, 1, 0, false, "0 Pins!", "pinKnockDown(0)", "0"}}},
        {"one pin", {{0, 1, 1, false, "1 Pins!", "pinKnockDown(1)", "1"}}},
        {"0 then 10 in frame 5",
         {{4, 1, 0, false, "0 Pins!", "pinKnockDown(0)", "0"}, {4, 2, 10, false, "Spare!", "spareUI()", "/"}}},
        {"0 then 10 in the last frame",
         {{9, 1, 0, false, "0 Pins!", "pinKnockDown(0)", "0"}, {9, 2, 10, false, "Spare!", "spareUI()", "/"}}},
        {"last frame X X X",
         {{9, 1, 10, false, "Strike!", "strikeUI()", "X"},
          {9, 2, 10, false, "Strike!", "strikeUI()", "X"},
          {9, 3, 10, false, "Strike!", "strikeUI()", "X"}}},
        // After a spare the third ball is bowled at a fresh rack; after a strike and a count, at what is left.
        {"last frame 7 3 3",
         {{9, 1, 7, false, "7 Pins!", "pinKnockDown(7)", "7"},
          {9, 2, 3, false, "Spare!", "spareUI()", "/"},
          {9, 3, 3, false, "3 Pins!", "pinKnockDown(3)", "3"}}},
        {"last frame 10 5 5",
         {{9, 1, 10, false, "Strike!", "strikeUI()", "X"},
          {9, 2, 5, false, "5 Pins!", "pinKnockDown(5)", "5"},
          {9, 3, 5, false, "Spare!", "spareUI()", "/"}}},
        // Nothing is left to spare after a strike: a clean miss is a count.
        {"last frame 10 then 0",
         {{9, 1, 10, false, "Strike!", "strikeUI()", "X"}, {9, 2, 0, false, "0 Pins!", "pinKnockDown(0)", "0"}}},
        {"last frame 10 10 0",
         {{9, 1, 10, false, "Strike!", "strikeUI()", "X"},
          {9, 2, 10, false, "Strike!", "strikeUI()", "X"},
          {9, 3, 0, false, "0 Pins!", "pinKnockDown(0)", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        for (const Ball& b : c.balls) {
            EXPECT_EQ(s.score(b.frame, b.ball, b.pins, b.gutter), announced(b.title, b.cue));
            EXPECT_EQ(s.box(b.frame + 1, b.ball), b.mark);
        }
        // Every earlier mark of the frame is still shown.
        for (const Ball& b : c.balls) EXPECT_EQ(s.box(b.frame + 1, b.ball), b.mark);
    }
}

TEST(Scoreboard, ShowsRunningTotalsUpToTheCurrentFrameOnly) {
    Sheet s;
    s.score(0, 1, 10);
    EXPECT_EQ(s.box(1, 1), "X");
    EXPECT_EQ(s.box(1, 2), "");
    EXPECT_EQ(s.box(1), "");  // a strike's total waits for its two bonus balls
    EXPECT_EQ(s.box(2), "");
    EXPECT_EQ(s.board().getPlayerScore(0)->getScore(), 10);  // the keeper's figures do not wait
    s.score(1, 1, 3);
    EXPECT_EQ(s.box(1), "");
    EXPECT_EQ(s.box(2), "");
    s.score(1, 2, 4);
    EXPECT_EQ(s.box(1), "17");
    EXPECT_EQ(s.box(2), "24");
    EXPECT_EQ(s.box(2, 1), "3");
    EXPECT_EQ(s.box(2, 2), "4");
    EXPECT_EQ(s.box(3), "");
}

TEST(Scoreboard, ShowsOnlyThePlayerWhoThrewLast) {
    Sheet s;
    s.score(0, 1, 7, false, 0);
    s.score(0, 1, 3, false, 1);
    EXPECT_EQ(s.board().playerLabel->text, "Player 2");
    EXPECT_EQ(s.box(1, 1), "3");
    EXPECT_EQ(s.box(1), "");  // the frame is not finished
    s.score(0, 2, 2, false, 0);
    EXPECT_EQ(s.board().playerLabel->text, "Player 1");
    EXPECT_EQ(s.box(1, 1), "7");
    EXPECT_EQ(s.box(1, 2), "2");
    EXPECT_EQ(s.box(1), "9");
    EXPECT_EQ(s.board().getPlayerScore(1)->getScore(), 3);
    EXPECT_EQ(s.board().getPlayerScore(2), nullptr);
    EXPECT_EQ(s.board().getWinner(), 1);
}

TEST(Scoreboard, FadesInForEachBallAndSlidesAwayThreeSecondsLater) {
    Sheet s;
    s.engine.advance(1.0);  // the slide-away it starts with
    EXPECT_EQ(s.alpha(), 0.0f);
    EXPECT_EQ(s.at(), (engine::Vec2{0, 2000}));

    s.score(0, 1, 7);                         // at 0 s
    EXPECT_EQ(s.at(), (engine::Vec2{0, 0}));  // in place at once, fading in
    s.engine.advance(1.0);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
    s.engine.advance(1.0);
    s.score(0, 2, 2);       // at 2 s
    s.engine.advance(1.0);  // 3 s: the first ball's hide begins
    s.engine.advance(1.0);  // 4 s: gone
    EXPECT_EQ(s.alpha(), 0.0f);
    EXPECT_EQ(s.at(), (engine::Vec2{0, 2000}));
    s.engine.advance(1.0);  // 5 s: the second ball's hide jumps it back and slides away
    s.engine.runFrame();
    EXPECT_GT(s.alpha(), 0.99f);
    EXPECT_LT(s.at().y, 1.0f);
    s.engine.advance(1.0);
    EXPECT_EQ(s.alpha(), 0.0f);
}

TEST(Scoreboard, StaysInViewFromGameOver) {
    Sheet s;
    s.score(0, 1, 7);
    s.engine.advance(2.0);
    Hub::gameover(true);
    s.engine.advance(10.0);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
    EXPECT_EQ(s.at(), (engine::Vec2{0, 0}));
}
