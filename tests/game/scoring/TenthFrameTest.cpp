// The last frame, played through the hub on the headless engine with the real match flow and the real
// score sheet: what each ball reports, which rack the next ball gets, how the sheet marks and announces
// each ball, and what the frame totals.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "tests/game/support/HubRecorder.h"

using namespace AlleycraftTest;
using Alleycraft::GameScript;

namespace {

// A match flow and the score sheet of an alley, one player, with nine open frames of 0 already bowled.
struct TenthFrame {
    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    GameScript& game = engine.createObject("GameScript").addComponent<GameScript>();
    Alleycraft::ScoreSheet ui = Alleycraft::buildScoreSheet(engine);
    HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>(&log);

    TenthFrame() {
        engine.runFrame();
        for (int ball = 0; ball < 18; ++ball) bowl(0);
    }
    // One ball: `pins` fall while it rolls, it enters the pit, and the whole reset runs.
    std::vector<std::string> bowl(int pins, bool gutter = false) {
        for (int i = 0; i < pins; ++i) Hub::pinDown();
        if (gutter) Hub::gutterBall();
        recorder.take();
        Hub::ballHitBowlingPit("bowlingPit");
        engine.advance(10.0);
        return HubRecorder::events(recorder.take());
    }
    // The text of the tenth frame's box for `ball`, or of its total when `ball` is 0.
    std::string box(int ball) {
        const engine::ui::Text* t =
            ui.scoreboard->frameLabel(ball ? Alleycraft::markLabelName(9, ball) : Alleycraft::totalLabelName(9));
        return t ? t->text : "<missing>";
    }
};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The banner and the sound cue that go with a mark.
std::pair<std::string, std::string> announcement(const std::string& mark, int pins, bool gutter) {
    if (gutter) return {"showTitleCard(\"Gutter Ball!\")", "gutterBallUI()"};
    if (mark == "X") return {"showTitleCard(\"Strike!\")", "strikeUI()"};
    if (mark == "/") return {"showTitleCard(\"Spare!\")", "spareUI()"};
    return {"showTitleCard(\"" + std::to_string(pins) + " Pins!\")", "pinKnockDown(" + std::to_string(pins) + ")"};
}

}  // namespace

TEST(TenthFrame, EachBallIsBowledAndMarkedAtTheRackItFaced) {
    struct Ball {
        int pins;
        bool gutter = false;
    };
    struct Case {
        std::vector<Ball> balls;
        std::string marks;  // the three boxes, "_" for one left empty
        std::string racks;  // what follows each ball: the pins cleared (removePins), a fresh rack, or the end
        int total;
    } cases[] = {
        {{{10}, {10}, {10}}, "X X X", "resetPins() resetPins() gameover(true)", 30},
        {{{10}, {7}, {3}}, "X 7 /", "resetPins() removePins() gameover(true)", 20},
        {{{10}, {7}, {2}}, "X 7 2", "resetPins() removePins() gameover(true)", 19},
        {{{10}, {9}, {0}}, "X 9 0", "resetPins() removePins() gameover(true)", 19},
        {{{7}, {3}, {10}}, "7 / X", "removePins() resetPins() gameover(true)", 20},
        {{{7}, {3}, {3}}, "7 / 3", "removePins() resetPins() gameover(true)", 13},
        {{{0}, {10}, {5}}, "0 / 5", "removePins() resetPins() gameover(true)", 15},
        {{{10}, {10}, {7}}, "X X 7", "resetPins() resetPins() gameover(true)", 27},
        {{{9}, {1}, {10}}, "9 / X", "removePins() resetPins() gameover(true)", 20},
        {{{10}, {0}, {10}}, "X 0 /", "resetPins() removePins() gameover(true)", 20},
        {{{10}, {10}, {0}}, "X X 0", "resetPins() resetPins() gameover(true)", 20},
        {{{0}, {0}}, "0 0 _", "removePins() gameover(true)", 0},
        {{{7}, {2}}, "7 2 _", "removePins() gameover(true)", 9},
        {{{0, true}, {0, true}}, "0 0 _", "removePins() gameover(true)", 0},
        {{{0, true}, {10}, {4}}, "0 / 4", "removePins() resetPins() gameover(true)", 14},
        {{{10}, {0, true}, {0, true}}, "X 0 0", "resetPins() removePins() gameover(true)", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks + (c.balls[0].gutter ? " with gutter balls" : ""));
        TenthFrame t;
        const std::vector<std::string> marks = words(c.marks), racks = words(c.racks);
        for (size_t i = 0; i < c.balls.size(); ++i) {
            const Ball& b = c.balls[i];
            const int ball = static_cast<int>(i) + 1;
            SCOPED_TRACE("ball " + std::to_string(ball));
            const std::vector<std::string> events = t.bowl(b.pins, b.gutter);

            // The scoreboard announces the ball from inside setScore, so the banner and the cue come
            // just before the recorder hears the setScore itself.
            const std::string setScore = "setScore(9, " + std::to_string(ball) + ", " + std::to_string(b.pins) + ", " +
                                         (b.gutter ? "true" : "false") + ", 0)";
            const auto at = std::find(events.begin(), events.end(), setScore);
            ASSERT_NE(at, events.end()) << ::testing::PrintToString(events);
            ASSERT_GE(at - events.begin(), 2);
            const auto [banner, cue] = announcement(marks[i], b.pins, b.gutter);
            EXPECT_EQ(*(at - 2), banner);
            EXPECT_EQ(*(at - 1), cue);
            EXPECT_EQ(t.box(ball), marks[i]);
            // The frame's total waits for its last ball (a strike's or a spare's bonus balls too),
            // on the one-row sheet and on the whole sheet alike.
            const std::string total = i + 1 == c.balls.size() ? std::to_string(c.total) : "";
            EXPECT_EQ(t.box(0), total);
            EXPECT_EQ(t.ui.scoreboard->totalText(0, 9), total);

            std::vector<std::string> rack;
            for (const std::string& e : events)
                if (e == "resetPins()" || e == "removePins()" || e == "gameover(true)") rack.push_back(e);
            EXPECT_EQ(rack, std::vector<std::string>{racks[i]});
        }
        EXPECT_TRUE(t.game.isGameOver());
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(t.box(static_cast<int>(i) + 1), marks[i] == "_" ? "" : marks[i]);
        EXPECT_EQ(t.box(0), std::to_string(c.total));
        EXPECT_EQ(t.ui.scoreboard->getPlayerScore(0)->getScore(), c.total);
    }
}
