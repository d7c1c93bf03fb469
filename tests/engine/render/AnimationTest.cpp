// The keyframe player: interpolation on game time, holding the last key, restarting.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Animation.h"

using namespace engine;

TEST(Animation, PlaysTheDefaultClipOnGameTimeAndHoldsItsLastKey) {
    HeadlessPlatform platform;  // 1/60 s frames
    Engine engine(platform);
    auto& anim = engine.createObject("Sweeper").addComponent<Animation>();
    anim.clips.push_back(
        {"sweep", {{0.0f, {0, 1, 0}, {}}, {1.0f, {0, 0, 0}, {}}, {2.0f, {0, 0, 2}, Quat::angleAxis(90, {1, 0, 0})}}});
    anim.play();
    engine.advance(0.5);
    EXPECT_NEAR(anim.transform().localPosition().y, 0.5f, 1e-4f);
    engine.advance(1.0);
    EXPECT_NEAR(anim.transform().localPosition().z, 1.0f, 1e-4f);
    EXPECT_NEAR(anim.transform().localRotation().x, Quat::angleAxis(45, {1, 0, 0}).x, 1e-4f);
    engine.advance(1.0);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(anim.transform().localPosition().z, 2.0f, 1e-6f);
    anim.play();  // again from the start
    EXPECT_NEAR(anim.transform().localPosition().y, 1.0f, 1e-6f);
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_TRUE(anim.isPlaying());
}
