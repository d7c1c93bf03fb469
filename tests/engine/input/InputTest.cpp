// This frame's input as the scripted backend fills it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

struct InputFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    ScriptedInput& script = platform.scripted();
    Input& in = engine.input();
};

TEST_F(InputFixture, PressAndReleaseInOneFrameAreBothSeenAndNothingStaysHeld) {
    script.press({10, 10});
    script.release({10, 400});
    engine.runFrame();
    EXPECT_TRUE(in.getButtonDown("Fire1"));
    EXPECT_TRUE(in.getButtonUp("Fire1"));
    EXPECT_FALSE(in.getButton("Fire1"));
    engine.runFrame();
    EXPECT_FALSE(in.getButtonDown("Fire1") || in.getButtonUp("Fire1"));
}

TEST_F(InputFixture, MouseXFollowsPointerMovementButNotATouchLandingElsewhere) {
    script.move({100, 100});
    script.nextFrame();
    script.move({150, 100});
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 5.0f);  // 50 pixels x 0.1

    in.setPointerMode(PointerMode::Touch);
    script.touch(0, {900, 100}, TouchPhase::Began);
    script.nextFrame();
    script.touch(0, {920, 100}, TouchPhase::Moved);
    engine.runFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(in.getButtonDown("Fire1"));
    engine.runFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 2.0f);
    EXPECT_TRUE(in.getButton("Fire1"));
}

TEST_F(InputFixture, KeysGoDownForOneFrame) {
    script.key("f9");
    engine.runFrame();
    EXPECT_TRUE(in.getKeyDown("f9"));
    engine.runFrame();
    EXPECT_FALSE(in.getKeyDown("f9"));
    EXPECT_FALSE(in.getKey("f9"));
}

}  // namespace
