// The flick recogniser, mouse and touch, fed through scripted input on a headless engine.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/players/FlickScript.h"

using namespace engine;
using Alleycraft::BaseGameManager;
using Alleycraft::FlickScript;

namespace {

struct Flick {
    Vec3 start, end;
    float seconds;
};

struct FlickFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    std::vector<Flick> flicks;

    void onFlick(Vec3 s, Vec3 e, float t) { flicks.push_back({s, e, t}); }
    void SetUp() override {
        BaseGameManager::subscribe<BaseGameManager::OnFlick>(this, &FlickFixture::onFlick);
        engine.createObject("Flick").addComponent<FlickScript>();
    }
    void TearDown() override { BaseGameManager::unsubscribe<BaseGameManager::OnFlick>(this, &FlickFixture::onFlick); }
    ScriptedInput& in() { return platform.scripted(); }
    // Until every queued frame has run (a lift in a landing's frame queues one more).
    void play() {
        while (in().pendingFrames() > 0) engine.runFrame();
    }
};

// Mouse gestures: press at the first point, one frame per further point, release at the last one.
struct MouseCase {
    const char* name;
    std::vector<Vec2> path;
    bool flicks;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class MouseGesture : public FlickFixture, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseGesture, RaisesAFlickOnlyForVerticalTravel) {
    const auto& path = GetParam().path;
    in().press(path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        in().nextFrame();
        in().move(path[i]);
    }
    in().nextFrame();
    in().release(path.back());
    play();
    ASSERT_EQ(flicks.size(), GetParam().flicks ? 1u : 0u);
    if (GetParam().flicks) {
        EXPECT_EQ(flicks[0].start, (Vec3{path.front().x, path.front().y, 0}));
        EXPECT_EQ(flicks[0].end, (Vec3{path.back().x, path.back().y, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseGesture,
    ::testing::Values(MouseCase{"Upward", {{900, 200}, {905, 500}, {910, 800}}, true},
                      MouseCase{"DownwardIsPassedOn", {{900, 800}, {900, 500}, {900, 200}}, true},
                      MouseCase{"Sideways", {{500, 300}, {800, 300}, {1100, 300}}, false},
                      // The flag is cleared in the press frame and nothing re-decides it.
                      MouseCase{"PressWithoutMove", {{700, 300}, {700, 300}, {700, 300}}, false},
                      // Pressed and released in consecutive frames without a held frame in between:
                      // the whole travel is the release's, and it is judged.
                      MouseCase{"QuickFlickWithoutAHeldFrame", {{700, 300}, {700, 900}}, true},
                      MouseCase{"QuickTapWithoutAHeldFrame", {{700, 300}, {700, 300}}, false},
                      // Only the last held frame's verdict counts.
                      MouseCase{"UpThenBackLevel", {{700, 300}, {700, 700}, {900, 300}, {900, 700}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(FlickFixture, DurationRunsOnTheSceneClockFromPressFrameToReleaseFrame) {
    engine.advance(1.0);
    in().press({900, 200});
    in().idleFrames(1);
    for (int i = 1; i <= 5; ++i) {
        in().move({900, 200.0f + 100.0f * static_cast<float>(i)});
        in().nextFrame();
    }
    in().release({900, 800});
    play();
    ASSERT_EQ(flicks.size(), 1u);
    EXPECT_NEAR(flicks[0].seconds, 6.0f / 60.0f, 1e-4f);

    // Paused frames do not count.
    flicks.clear();
    in().press({900, 200});
    in().nextFrame();
    in().move({900, 500});
    play();
    engine.setTimeScale(0.0f);
    in().move({900, 600});
    in().nextFrame();
    in().move({900, 700});
    play();
    engine.setTimeScale(1.0f);
    in().release({900, 800});
    play();
    ASSERT_EQ(flicks.size(), 1u);
    EXPECT_NEAR(flicks[0].seconds, 2.0f / 60.0f, 1e-4f);
}

// A press and a lift the device stamped keep their own duration however slowly the frames run: a
// 300-pixel flick of 0.15 s over two 0.3 s frames is still 0.15 s, where the frame clock says 0.6 s.
TEST(FlickDuration, DeviceStampsOutlastSlowFramesAndTheSceneClockIsTheFallback) {
    for (const bool stamped : {true, false}) {
        HeadlessPlatform platform(1920, 1080, 0.3);
        Engine engine{platform};
        engine.createObject("Flick").addComponent<FlickScript>();
        std::vector<float> seconds;
        struct Listener {
            std::vector<float>* out;
            void onFlick(Vec3, Vec3, float t) { out->push_back(t); }
        } listener{&seconds};
        BaseGameManager::subscribe<BaseGameManager::OnFlick>(&listener, &Listener::onFlick);
        ScriptedInput& in = platform.scripted();
        in.press({900, 200}, stamped ? 10.0 : -1.0);
        in.nextFrame();
        in.move({900, 350});
        in.nextFrame();
        in.release({900, 500}, stamped ? 10.15 : -1.0);
        engine.runFrames(in.pendingFrames());
        BaseGameManager::unsubscribe<BaseGameManager::OnFlick>(&listener, &Listener::onFlick);
        ASSERT_EQ(seconds.size(), 1u) << stamped;
        EXPECT_NEAR(seconds[0], stamped ? 0.15f : 0.6f, 1e-3f) << stamped;
    }
}

// A press and a lift that fall in one frame are judged like any other flick: from the press's own
// point to the lift's, timed by the device's stamps (down to their millisecond), on the mouse and
// by touch; one that stays on its point is still no flick.
struct OneFrameCase {
    const char* name;
    bool touch;
    Vec2 to;
    double liftAt;  // the press is stamped 10.0 s
    bool flicks;
    float seconds;
};
void PrintTo(const OneFrameCase& c, std::ostream* os) { *os << c.name; }

class OneFrame : public FlickFixture, public ::testing::WithParamInterface<OneFrameCase> {};

TEST_P(OneFrame, PressAndLiftInOneFrameAreJudgedFromTheirStamps) {
    const OneFrameCase& c = GetParam();
    const Vec2 from{960, 150};
    engine.runFrame();
    if (c.touch) {
        engine.input().setPointerMode(PointerMode::Touch);
        in().touch(0, from, TouchPhase::Began, 10.0);
        in().touch(0, c.to, TouchPhase::Ended, c.liftAt);
    } else {
        in().move({100, 100});  // the pointer comes from elsewhere, as a hand does
        in().nextFrame();
        in().press(from, 10.0);
        in().release(c.to, c.liftAt);
    }
    in().nextFrame();
    play();
    ASSERT_EQ(flicks.size(), c.flicks ? 1u : 0u);
    if (!c.flicks) return;
    EXPECT_EQ(flicks[0].start, (Vec3{from.x, from.y, 0}));
    EXPECT_EQ(flicks[0].end, (Vec3{c.to.x, c.to.y, 0}));
    EXPECT_NEAR(flicks[0].seconds, c.seconds, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneFrame,
                         ::testing::Values(OneFrameCase{"Mouse", false, {960, 800}, 10.01, true, 0.01f},
                                           OneFrameCase{"Touch", true, {960, 800}, 10.008, true, 0.008f},
                                           OneFrameCase{"WithinOneStamp", false, {960, 800}, 10.0, true, 0.001f},
                                           OneFrameCase{"MouseTap", false, {960, 150}, 10.01, false, 0.0f},
                                           OneFrameCase{"TouchTap", true, {960, 150}, 10.01, false, 0.0f}),
                         [](const auto& info) { return info.param.name; });

// The comfort zone set in reference pixels is the same share of every screen: 54 of 1080 is 5 %.
struct TwitchCase {
    const char* name;
    int screenHeight;
    float share;  // vertical travel, share of the screen's height
    bool flicks;
};
void PrintTo(const TwitchCase& c, std::ostream* os) { *os << c.name; }

class TwitchGuard : public ::testing::TestWithParam<TwitchCase> {};

TEST_P(TwitchGuard, TravelUnderAShareOfTheScreenIsNoFlick) {
    const TwitchCase& c = GetParam();
    for (const PointerMode mode : {PointerMode::Mouse, PointerMode::Touch}) {
        HeadlessPlatform platform(c.screenHeight * 16 / 9, c.screenHeight);
        Engine engine{platform};
        engine.input().setPointerMode(mode);
        FlickScript& script = engine.createObject("Flick").addComponent<FlickScript>();
        script.referenceHeight = 1080.0f;
        script.comfortZone = 54.0f;
        int flicks = 0;
        struct Listener {
            int* count;
            void onFlick(Vec3, Vec3, float) { ++*count; }
        } listener{&flicks};
        BaseGameManager::subscribe<BaseGameManager::OnFlick>(&listener, &Listener::onFlick);
        ScriptedInput& in = platform.scripted();
        const float y0 = 100.0f, travel = c.share * static_cast<float>(c.screenHeight);
        const Vec2 path[3] = {{500, y0}, {500, y0 + travel * 0.75f}, {500, y0 + travel}};
        if (mode == PointerMode::Mouse) {
            in.press(path[0]);
            in.nextFrame();
            in.move(path[1]);
            in.nextFrame();
            in.release(path[2]);
        } else {
            const TouchPhase phases[3] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
            for (int i = 0; i < 3; ++i) {
                in.touch(0, path[i], phases[i]);
                in.nextFrame();
            }
        }
        engine.runFrames(in.pendingFrames());
        BaseGameManager::unsubscribe<BaseGameManager::OnFlick>(&listener, &Listener::onFlick);
        EXPECT_EQ(flicks, c.flicks ? 1 : 0) << (mode == PointerMode::Mouse ? "mouse" : "touch");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwitchGuard,
                         ::testing::Values(TwitchCase{"TwoPercentTwitchInAWindow", 720, 0.02f, false},
                                           TwitchCase{"JustUnderTheZoneInAWindow", 720, 0.048f, false},
                                           TwitchCase{"ShortFlickInAWindow", 720, 0.08f, true},
                                           TwitchCase{"TwitchOnAPhone", 1080, 0.03f, false},
                                           TwitchCase{"ShortFlickOnAPhone", 1080, 0.08f, true},
                                           TwitchCase{"TwitchOnAFourKScreen", 2160, 0.03f, false},
                                           TwitchCase{"ShortFlickOnAFourKScreen", 2160, 0.08f, true}),
                         [](const auto& info) { return info.param.name; });

struct TouchFixture : FlickFixture {
    void SetUp() override {
        FlickFixture::SetUp();
        engine.input().setPointerMode(PointerMode::Touch);
    }
    void touch(Vec2 p, TouchPhase phase, int finger = 0) {
        in().touch(finger, p, phase);
        in().nextFrame();
    }
};

TEST_F(TouchFixture, UpwardTouchFlickIsRaisedAndTheMouseRecogniserIsIdle) {
    touch({600, 100}, TouchPhase::Began);
    touch({600, 400}, TouchPhase::Moved);
    touch({610, 700}, TouchPhase::Ended);
    play();
    ASSERT_EQ(flicks.size(), 1u);
    EXPECT_EQ(flicks[0].start, (Vec3{600, 100, 0}));
    EXPECT_EQ(flicks[0].end, (Vec3{610, 700, 0}));
    EXPECT_NEAR(flicks[0].seconds, 2.0f / 60.0f, 1e-4f);
}

TEST_F(TouchFixture, RestingBeforeTheLiftCancelsUntilTheFingerMovesAgain) {
    touch({600, 100}, TouchPhase::Began);
    touch({600, 700}, TouchPhase::Moved);
    in().idleFrames(1);  // one frame without news: the touch is stationary
    touch({600, 700}, TouchPhase::Ended);
    play();
    EXPECT_TRUE(flicks.empty());

    touch({600, 100}, TouchPhase::Began);
    touch({600, 400}, TouchPhase::Moved);
    in().idleFrames(1);
    touch({600, 700}, TouchPhase::Moved);  // judged afresh: the flick is this last stroke
    touch({600, 700}, TouchPhase::Ended);
    play();
    ASSERT_EQ(flicks.size(), 1u);
    EXPECT_EQ(flicks[0].start, (Vec3{600, 400, 0}));
    EXPECT_NEAR(flicks[0].seconds, 1.0f / 60.0f, 1e-4f);
}

// The mouse by the same rules: a rest drops the candidate, moving on starts the flick afresh from
// the point of rest, and a release that follows a rest throws nothing.
TEST_F(FlickFixture, MouseRestsLikeAFinger) {
    in().press({900, 200});
    in().nextFrame();
    in().restPointer();
    in().idleFrames(20);  // a third of a second resting on the ball
    in().move({900, 500});
    in().nextFrame();
    in().move({900, 800});
    in().nextFrame();
    in().release({900, 800});
    play();
    ASSERT_EQ(flicks.size(), 1u);
    EXPECT_EQ(flicks[0].start, (Vec3{900, 200, 0}));
    EXPECT_NEAR(flicks[0].seconds, 2.0f / 60.0f, 1e-4f);

    flicks.clear();
    in().press({900, 200});
    in().nextFrame();
    in().move({900, 800});
    in().nextFrame();
    in().restPointer();
    in().release({900, 800});
    play();
    EXPECT_TRUE(flicks.empty());
}

TEST_F(TouchFixture, SecondFingerIsIgnored) {
    touch({600, 100}, TouchPhase::Began);
    // The first finger slides sideways while a second one sweeps up and lifts.
    in().touch(0, {700, 100}, TouchPhase::Moved);
    in().touch(1, {300, 100}, TouchPhase::Began);
    in().nextFrame();
    in().touch(0, {800, 100}, TouchPhase::Moved);
    in().touch(1, {300, 800}, TouchPhase::Moved);
    in().nextFrame();
    in().touch(0, {850, 100}, TouchPhase::Moved);
    in().touch(1, {300, 900}, TouchPhase::Ended);
    in().nextFrame();
    touch({900, 100}, TouchPhase::Ended);
    play();
    EXPECT_TRUE(flicks.empty());
}

}  // namespace

TEST_F(TouchFixture, TheFlicksBowIsItsPathsWidestSideStepFromTheStraightLine) {
    const struct {
        float middleX;  // the path's middle point, with the ends at x = 600
        float bow;      // share of the 600-pixel line, right of the travel positive
    } cases[] = {{600.0f, 0.0f}, {690.0f, 0.15f}, {540.0f, -0.1f}};
    for (const auto& c : cases) {
        touch({600, 100}, TouchPhase::Began);
        touch({c.middleX, 400}, TouchPhase::Moved);
        touch({600, 700}, TouchPhase::Ended);
        play();
        EXPECT_NEAR(engine.findObjectOfType<FlickScript>()->bow(), c.bow, 1e-5f) << c.middleX;
    }
    EXPECT_EQ(flicks.size(), 3u);
}
