// SDL events into the engine's input: pointer in drawable pixels from the bottom-left, touch phases
// over frames, key names.

#if ALLEYCRAFT_HAVE_SDL

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInputMapper.h"

using namespace engine;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class MapperTest : public ::testing::Test {
protected:
    // One frame holding `events`.
    // One frame holding `events`, ending at `now` on the event clock (seconds; negative: unknown).
    void frame(std::initializer_list<SDL_Event> events, double now = -1.0) {
        mapper.beginFrame(input);
        for (const SDL_Event& e : events) mapper.handle(e, input);
        mapper.endFrame(input, now);
    }
    SdlInputMapper mapper;
    Input input;
};

TEST_F(MapperTest, PointerIsInDrawablePixelsFromTheBottomLeft) {
    // A high-DPI window: 640x360 points, 1280x720 pixels.
    mapper.setSizes(640, 360, 1280, 720);
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)});
    EXPECT_FLOAT_EQ(input.mousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 720.0f - 120.0f);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    frame({});
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonDown("Fire1"));
}

// The device's own stamps survive however late the frame reads them: a gesture's duration is
// measured between them, not between the frames.
TEST_F(MapperTest, PressReleaseAndTouchesCarryTheirEventTimes) {
    mapper.setSizes(100, 100, 100, 100);
    EXPECT_LT(input.primaryPressTime(), 0.0);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    down.button.timestamp = 12000;
    frame({down});
    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, 10, 90);
    up.button.timestamp = 12150;
    frame({up});
    EXPECT_DOUBLE_EQ(input.primaryPressTime(), 12.0);
    EXPECT_DOUBLE_EQ(input.primaryReleaseTime(), 12.15);

    SDL_Event land = finger(SDL_FINGERDOWN, 0.5f, 0.9f);
    land.tfinger.timestamp = 20000;
    frame({land});
    EXPECT_DOUBLE_EQ(input.getTouch(0).eventTime, 20.0);
    SDL_Event lift = finger(SDL_FINGERUP, 0.5f, 0.2f);
    lift.tfinger.timestamp = 20120;
    frame({lift});
    EXPECT_DOUBLE_EQ(input.getTouch(0).eventTime, 20.12);
}

// Both ends of a press released in the same frame are kept, each with its point and stamp.
TEST_F(MapperTest, PressAndReleaseInOneFrameAreBothSeen) {
    mapper.setSizes(100, 100, 100, 100);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 80), up = mouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    down.button.timestamp = 5000;
    up.button.timestamp = 5012;
    frame({down, up});
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_FALSE(input.getButton("Fire1"));
    EXPECT_EQ(input.primaryPressPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 90, 0}));
    EXPECT_DOUBLE_EQ(input.primaryPressTime(), 5.0);
    EXPECT_DOUBLE_EQ(input.primaryReleaseTime(), 5.012);
}

TEST_F(MapperTest, TouchRunsThroughItsPhases) {
    mapper.setSizes(200, 100, 200, 100);
    frame({finger(SDL_FINGERDOWN, 0.5f, 0.75f)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.getTouch(0).position.x, 100.0f);
    EXPECT_FLOAT_EQ(input.getTouch(0).position.y, 25.0f);
    frame({finger(SDL_FINGERMOTION, 0.5f, 0.25f)});
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.getTouch(0).deltaPosition.y, 50.0f);
    frame({});
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    frame({finger(SDL_FINGERUP, 0.5f, 0.25f)});
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame({});
    EXPECT_EQ(input.touchCount(), 0);
}

// A touch that lands and lifts within one frame begins there and ends in the next, and keeps where
// and when it landed as well as where and when it lifted.
TEST_F(MapperTest, ATapWithinOneFrameBeginsThenEnds) {
    mapper.setSizes(200, 100, 200, 100);
    SDL_Event land = finger(SDL_FINGERDOWN, 0.1f, 0.75f), lift = finger(SDL_FINGERUP, 0.1f, 0.25f);
    land.tfinger.timestamp = 7000;
    lift.tfinger.timestamp = 7009;
    frame({land, lift});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).pressPosition, (Vec2{20, 25}));
    EXPECT_DOUBLE_EQ(input.getTouch(0).pressTime, 7.0);
    frame({});
    ASSERT_EQ(input.touchCount(), 1);
    const Touch& ended = input.getTouch(0);
    EXPECT_EQ(ended.phase, TouchPhase::Ended);
    EXPECT_EQ(ended.position, (Vec2{20, 75}));
    EXPECT_DOUBLE_EQ(ended.eventTime, 7.009);
    EXPECT_EQ(ended.pressPosition, (Vec2{20, 25}));
    EXPECT_DOUBLE_EQ(ended.pressTime, 7.0);
}

TEST_F(MapperTest, LosingFocusCancelsTouchesAndLetsGoOfTheButton) {
    mapper.setSizes(200, 100, 200, 100);
    frame({finger(SDL_FINGERDOWN, 0.1f, 0.1f), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)});
    mapper.beginFrame(input);
    mapper.cancelAll(input);
    mapper.endFrame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input.getButtonUp("Fire1"));
}

TEST_F(MapperTest, TwoFingersGetTheirOwnIds) {
    mapper.setSizes(200, 100, 200, 100);
    frame({finger(SDL_FINGERDOWN, 0.1f, 0.1f, 3), finger(SDL_FINGERDOWN, 0.9f, 0.1f, 9)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_NE(input.getTouch(0).fingerId, input.getTouch(1).fingerId);
}

// Rest is judged from the events' stamps (milliseconds, SDL's clock): a frame without news of a
// travelling finger is a moved one; a lift that comes a while after the last movement, where that
// movement left the finger, follows a rest and shows Stationary before it shows Ended.
struct RestCase {
    const char* name;
    Uint32 liftAfterMs;              // after the last movement
    float liftY;                     // normalised; the last movement left the finger at 0.25
    std::vector<TouchPhase> phases;  // the lift's frame and the next
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class LiftRest : public MapperTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(LiftRest, IsJudgedFromTheStamps) {
    const RestCase& c = GetParam();
    mapper.setSizes(200, 100, 200, 100);
    SDL_Event land = finger(SDL_FINGERDOWN, 0.5f, 0.9f), move = finger(SDL_FINGERMOTION, 0.5f, 0.25f);
    land.tfinger.timestamp = 1000;
    move.tfinger.timestamp = 1100;
    SDL_Event lift = finger(SDL_FINGERUP, 0.5f, c.liftY);
    lift.tfinger.timestamp = 1100 + c.liftAfterMs;
    frame({land}, 1.0);
    frame({move}, 1.1);
    std::vector<TouchPhase> seen;
    frame({lift}, 1.1 + c.liftAfterMs / 1000.0);
    seen.push_back(input.getTouch(0).phase);
    frame({}, 1.2 + c.liftAfterMs / 1000.0);
    if (input.touchCount() > 0) seen.push_back(input.getTouch(0).phase);
    EXPECT_EQ(seen, c.phases);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiftRest,
    ::testing::Values(RestCase{"QuickLift", 8, 0.25f, {TouchPhase::Ended}},
                      RestCase{
                          "LiftAfterAFortyMillisecondRest", 40, 0.25f, {TouchPhase::Stationary, TouchPhase::Ended}},
                      RestCase{"LateLiftThatStillMoved", 40, 0.1f, {TouchPhase::Ended}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MapperTest, FramesWithoutNewsOfATravellingFingerAreMovedUntilTheSilenceLasts) {
    mapper.setSizes(200, 100, 200, 100);
    SDL_Event land = finger(SDL_FINGERDOWN, 0.5f, 0.9f), move = finger(SDL_FINGERMOTION, 0.5f, 0.5f);
    land.tfinger.timestamp = 1000;
    move.tfinger.timestamp = 1016;
    frame({land}, 1.0);
    frame({move}, 1.017);
    // Two frames without an event: the browser was busy, the finger was not resting.
    frame({}, 1.033);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.getTouch(0).deltaPosition.y, 0.0f);
    frame({}, 1.05);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    SDL_Event on = finger(SDL_FINGERMOTION, 0.5f, 0.2f);
    on.tfinger.timestamp = 1066;
    frame({on}, 1.067);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // Silence past the rest's length: the finger is at rest.
    frame({}, 1.1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    frame({}, 1.066 + SdlInputMapper::RESTING_SILENCE);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(MapperTest, AHeldMouseRestsByTheSameRules) {
    mapper.setSizes(100, 100, 100, 100);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 50, 90);
    down.button.timestamp = 1000;
    frame({down}, 1.0);
    EXPECT_FALSE(input.pointerResting());
    frame({}, 1.05);
    EXPECT_FALSE(input.pointerResting());
    frame({}, 1.0 + SdlInputMapper::RESTING_SILENCE);
    EXPECT_TRUE(input.pointerResting());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 40;
    motion.motion.timestamp = 1400;
    frame({motion}, 1.4);
    EXPECT_FALSE(input.pointerResting());
    EXPECT_DOUBLE_EQ(input.pointerMoveTime(), 1.4);
    // Released 40 ms after the last movement, where it left the pointer: after a rest.
    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, 50, 40);
    up.button.timestamp = 1440;
    frame({up}, 1.44);
    EXPECT_TRUE(input.pointerResting());
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    // A quick release where the press was is not.
    down.button.timestamp = 2000;
    frame({down}, 2.0);
    SDL_Event quick = mouseButton(SDL_MOUSEBUTTONUP, 50, 90);
    quick.button.timestamp = 2010;
    frame({quick}, 2.01);
    EXPECT_FALSE(input.pointerResting());
}

TEST(SdlInputMapper, KeyNamesAreSdlNamesInLowerCase) {
    EXPECT_EQ(SdlInputMapper::keyName(SDL_GetKeyName(SDLK_F9)), "f9");
    EXPECT_EQ(SdlInputMapper::keyName(SDL_GetKeyName(SDLK_SPACE)), "space");
    EXPECT_EQ(SdlInputMapper::keyName(SDL_GetKeyName(SDLK_ESCAPE)), "escape");
}

}  // namespace

#endif
