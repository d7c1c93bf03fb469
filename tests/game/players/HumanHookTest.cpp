// A new player's flicks on the default alley, through the real input path (a scripted drag, the
// flick recogniser, the human player): a straight flick rolls where the ball faces, a curved one
// hooks back into the pocket on the side its bow picks, whatever the strength of the curve.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/lane/BallTrack.h"
#include "game/players/FlickScript.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/PinAsset.h"
#include "game/scenes/PlayerTemplates.h"

using namespace Alleycraft;

namespace {

struct FlickedBall {
    const char* name;
    const char* drag;       // one input script line
    float lowest, highest;  // boards the ball may cross the head pin's row between
    bool hooks;             // it arrives turning (towards the side its bow picks)
};
void PrintTo(const FlickedBall& c, std::ostream* os) { *os << c.name; }

class HumanHook : public ::testing::TestWithParam<FlickedBall> {};

TEST_P(HumanHook, ReachesTheHeadPinsRowWhereAPlayerExpects) {
    const FlickedBall& c = GetParam();
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine.input().setPointerMode(engine::PointerMode::Mouse);
    LaneAsset::build(engine);
    PinAsset::registerTemplates(engine);
    PlayerTemplates::registerTemplates(engine);
    engine.createObject("Flick").addComponent<FlickScript>();
    HumanPlayer* human = engine.instantiate("HumanPlayer1", {0.0f, 0.0f, -0.21f})->getComponent<HumanPlayer>();
    engine.instantiate("Pins1");
    std::string error;
    auto script = engine::InputScript::parse(c.drag, "flick.txt", error);
    ASSERT_TRUE(script) << error;
    engine::InputScriptPlayer player(std::move(*script), platform.scripted(), {});
    while (engine.time().realTime() < 5.0) {
        ASSERT_TRUE(player.step(engine.time().realTime(), engine.input().pointerMode())) << player.error();
        engine.runFrame();
    }
    const Ball* ball = human->ball();
    ASSERT_TRUE(ball->fired());
    const TrackMark entry = BallTrack::arrival(ball->track(), LaneDimensions::HEAD_PIN_Z);
    ASSERT_TRUE(entry.found);
    EXPECT_GE(entry.board, c.lowest) << "heading " << entry.heading;
    EXPECT_LE(entry.board, c.highest) << "heading " << entry.heading;
    if (c.hooks)
        EXPECT_GT(std::fabs(entry.heading), 2.0f) << "arrives turning, at board " << entry.board;
    else
        EXPECT_LT(std::fabs(entry.heading), 0.5f) << "arrives straight, at board " << entry.board;
}

// A 600-pixel flick up a 1080-pixel screen in 0.2 s: an ordinary pace. Its bow is pixels to the
// right of the line at the middle; 60 is a plainly curved flick, 150 an exaggerated one.
INSTANTIATE_TEST_SUITE_P(Flicks, HumanHook,
                         ::testing::Values(FlickedBall{"StraightRollsWhereTheBallFaces",
                                                       "0.5 drag 960 200 960 800 0.2\n", 19.0f, 21.0f, false},
                                           FlickedBall{"CurvedRightHooksIntoTheRightHandersPocket",
                                                       "0.5 drag 960 200 960 800 0.2 60\n", 15.0f, 20.0f, true},
                                           FlickedBall{"CurvedLeftHooksIntoTheLeftHandersPocket",
                                                       "0.5 drag 960 200 960 800 0.2 -60\n", 20.0f, 25.0f, true},
                                           FlickedBall{"SoftCurvedFlickFindsThePocketToo",
                                                       "0.5 drag 960 200 960 800 0.35 60\n", 15.0f, 20.0f, true},
                                           FlickedBall{"ExaggeratedCurveStillFindsThePocket",
                                                       "0.5 drag 960 200 960 800 0.2 150\n", 15.0f, 20.0f, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
