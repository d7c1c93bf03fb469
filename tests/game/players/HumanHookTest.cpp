// A new player's flicks on the default alley, through the real input path (a scripted drag, the
// flick recogniser, the human player): a straight flick rolls where the ball faces, a curved one
// hooks back into the pocket on the side its bow picks, whatever the strength of the curve.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/lane/BallTrack.h"
#include "game/lane/OilPattern.h"
#include "game/players/BowlingStyle.h"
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
    int style;                 // BowlingStyle
    float board;               // where the player slid the ball before the flick (20: where it waits)
    const char* drag;          // one input script line
    float lowest, highest;     // boards the ball may cross the head pin's row between
    float minAngle, maxAngle;  // its heading there, degrees towards the higher boards
};
void PrintTo(const FlickedBall& c, std::ostream* os) { *os << c.name; }

class HumanHook : public ::testing::TestWithParam<FlickedBall> {};

TEST_P(HumanHook, ReachesTheHeadPinsRowWhereAPlayerExpects) {
    const FlickedBall& c = GetParam();
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine.input().setPointerMode(engine::PointerMode::Mouse);
    engine.settings().setInt(BowlingStyle::KEY, c.style);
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
    bool slid = false;
    while (engine.time().realTime() < 5.0) {
        ASSERT_TRUE(player.step(engine.time().realTime(), engine.input().pointerMode())) << player.error();
        engine.runFrame();
        if (!slid && human->ball()) {
            // Where the sideways drag before the flick would have left it.
            engine::Transform& t = human->ball()->transform();
            t.setPosition({OilPattern::xOfBoard(c.board), t.position().y, t.position().z});
            slid = true;
        }
    }
    const Ball* ball = human->ball();
    ASSERT_TRUE(ball->fired());
    const TrackMark entry = BallTrack::arrival(ball->track(), LaneDimensions::HEAD_PIN_Z);
    ASSERT_TRUE(entry.found);
    EXPECT_GE(entry.board, c.lowest) << "heading " << entry.heading;
    EXPECT_LE(entry.board, c.highest) << "heading " << entry.heading;
    EXPECT_GE(entry.heading, c.minAngle) << "at board " << entry.board;
    EXPECT_LE(entry.heading, c.maxAngle) << "at board " << entry.board;
    // Never over the gutter on its way: the whole line is on the lane.
    for (const BallTrackPoint& p : ball->track()) {
        if (p.position.z >= LaneDimensions::HEAD_PIN_Z) break;
        ASSERT_LE(std::fabs(p.position.x), LaneDimensions::LANE_HALF_WIDTH) << "at " << p.position.z << " m";
    }
}

// A 600-pixel flick up a 1080-pixel screen in 0.2 s: an ordinary pace, about 17 mph. Its bow is
// pixels to the right of the line at the middle; 60 is a plainly curved flick, 150 an exaggerated
// one. The entry angles are the pin-carry study's for each style: a stroker 3-4 degrees, a tweener
// 4-6, a cranker 6 or more (from a spot inside, where its hook has room on the lane). A soft flick
// from the middle hooks more than the lane has room for: its axis is eased and it enters flatter.
constexpr int STRAIGHT = 0, STROKER = 1, TWEENER = 2, CRANKER = 3;
INSTANTIATE_TEST_SUITE_P(Flicks, HumanHook,
                         ::testing::Values(FlickedBall{"StraightRollsWhereTheBallFaces", TWEENER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2\n", 19.0f, 21.0f, -0.5f, 0.5f},
                                           FlickedBall{"StraightStyleCurvedFlickStillRollsStraight", STRAIGHT, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2 60\n", 19.0f, 21.0f, -0.5f, 0.5f},
                                           FlickedBall{"CurvedRightHooksIntoTheRightHandersPocket", TWEENER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2 60\n", 17.0f, 18.0f, 4.0f, 6.0f},
                                           FlickedBall{"CurvedLeftHooksIntoTheLeftHandersPocket", TWEENER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2 -60\n", 22.0f, 23.0f, -6.0f,
                                                       -4.0f},
                                           FlickedBall{"SoftCurvedFlickFindsThePocketToo", TWEENER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.35 60\n", 17.0f, 18.0f, 3.0f, 6.0f},
                                           FlickedBall{"ExaggeratedCurveStillFindsThePocket", TWEENER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2 150\n", 17.0f, 18.0f, 4.0f, 6.5f},
                                           FlickedBall{"StrokerCurvedFlick", STROKER, 20.0f,
                                                       "0.5 drag 960 200 960 800 0.2 60\n", 17.0f, 18.0f, 3.0f, 4.0f},
                                           FlickedBall{"CrankerCurvedFlickFromInside", CRANKER, 30.0f,
                                                       "0.5 drag 960 200 960 800 0.2 90\n", 17.0f, 18.0f, 6.0f, 8.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
