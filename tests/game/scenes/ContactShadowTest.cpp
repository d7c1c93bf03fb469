// The soft blob under balls and pins: under the caster on the boards and in the gutters, fading as
// it rises, hidden in the pit, while the caster is inactive, and where real shadows are drawn.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/scenes/ContactShadow.h"
#include "game/scenes/LaneDimensions.h"

using namespace engine;
using Alleycraft::ContactShadow;
using D = Alleycraft::LaneDimensions;

TEST(ContactShadow, LiesUnderTheCasterOnTheLaneOnlyAndOnlyWithoutRealShadows) {
    HeadlessPlatform platform;
    Engine engine(platform);
    RenderSettings::of(engine).setQualityLevel(1);
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition({0.2f, D::BALL_RADIUS, 5.0f});
    auto& shadow = ball.addComponent<ContactShadow>();
    shadow.restHeight = D::BALL_RADIUS;
    engine.runFrames(2);
    ASSERT_NE(shadow.blob(), nullptr);
    const auto alpha = [&] { return shadow.blob()->getComponent<MeshRenderer>()->material->color.a; };
    EXPECT_TRUE(shadow.blob()->activeSelf());
    EXPECT_NEAR(shadow.blob()->transform().position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(shadow.blob()->transform().position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(shadow.blob()->transform().position().y, 0.002f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha(), shadow.opacity);

    ball.transform().setPosition({0.0f, D::BALL_RADIUS + 0.2f, 5.0f});  // bouncing: half as dark
    engine.runFrame();
    EXPECT_NEAR(alpha(), 0.5f * shadow.opacity, 1e-4f);

    ball.transform().setPosition({D::GUTTER_CENTER_X, D::BALL_RADIUS - D::GUTTER_DEPTH, 8.0f});
    engine.runFrame();
    EXPECT_TRUE(shadow.blob()->activeSelf());
    EXPECT_NEAR(shadow.blob()->transform().position().y, 0.002f - D::GUTTER_DEPTH, 1e-4f);

    ball.transform().setPosition({0.0f, -0.1f, D::DECK_END_Z + 0.3f});  // in the pit
    engine.runFrame();
    EXPECT_FALSE(shadow.blob()->activeSelf());

    ball.transform().setPosition({0.0f, D::BALL_RADIUS, 2.0f});
    ball.setActive(false);  // another player's turn
    engine.runFrame();
    EXPECT_FALSE(shadow.blob()->activeSelf());
    ball.setActive(true);
    engine.runFrame();
    EXPECT_TRUE(shadow.blob()->activeSelf());

    RenderSettings::of(engine).setQualityLevel(2);
    engine.runFrame();
    EXPECT_FALSE(shadow.blob()->activeSelf());
}
