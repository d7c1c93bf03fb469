// Viewport and field of view per screen size, and the follow camera's easing and clamp.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFOY.h"
#include "game/camera/CameraResolution.h"
#include "game/camera/FollowCamera.h"
#include "game/core/BaseGameManager.h"

using namespace engine;
using namespace Alleycraft;

namespace {

struct ScreenCase {
    int width, height;
    Rect viewport;
    float fieldOfView;  // 60 is the scene's own value, left alone
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSize, FitsA16By9ViewportAndPicksTheFieldOfView) {
    const ScreenCase& c = GetParam();
    HeadlessPlatform platform(c.width, c.height);
    Engine engine(platform);
    GameObject& o = engine.createObject("Camera");
    auto& camera = o.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    auto& foy = o.addComponent<CameraFOY>();
    foy.cameraFOY3by2 = 50.0f;
    foy.cameraFOY16by9 = 40.0f;
    foy.camera4by3 = 55.0f;
    o.addComponent<CameraResolution>();
    engine.runFrame();
    EXPECT_NEAR(camera.viewport.x, c.viewport.x, 1e-6f);
    EXPECT_NEAR(camera.viewport.y, c.viewport.y, 1e-6f);
    EXPECT_NEAR(camera.viewport.width, c.viewport.width, 1e-6f);
    EXPECT_NEAR(camera.viewport.height, c.viewport.height, 1e-6f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSize,
                         ::testing::Values(ScreenCase{1920, 1080, {0, 0, 1, 1}, 40.0f},
                                           ScreenCase{2400, 1080, {0.1f, 0, 0.8f, 1}, 60.0f},
                                           ScreenCase{1024, 768, {0, 0.125f, 1, 0.75f}, 60.0f},
                                           ScreenCase{2048, 1536, {0, 0.125f, 1, 0.75f}, 60.0f},
                                           ScreenCase{1280, 800, {0, 0.05f, 1, 0.9f}, 60.0f},
                                           ScreenCase{960, 640, {0, 0.078125f, 1, 0.84375f}, 50.0f},
                                           // Near 4:3 but not exact: the 4:3 value applies.
                                           ScreenCase{1366, 1024, {0, 0.1248169f, 1, 0.7503662f}, 55.0f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Filling the screen: no bars on any ratio; narrower than 16:9 the view opens until it is as wide
// as the 16:9 one (the lane's width stays in view), wider screens keep the scene's 45 degrees.
struct FillCase {
    int width, height;
    float fieldOfView;  // degrees, drawn with
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FilledScreen : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledScreen, HasNoBarsAndKeepsTheSixteenByNineWidthInView) {
    const FillCase& c = GetParam();
    HeadlessPlatform platform(c.width, c.height);
    Engine engine(platform);
    GameObject& o = engine.createObject("Camera");
    auto& camera = o.addComponent<Camera>();
    camera.fieldOfView = 45.0f;
    o.addComponent<CameraResolution>().fillScreen = true;
    engine.runFrame();
    EXPECT_EQ(camera.viewport, (Rect{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45.0f);
    EXPECT_NEAR(camera.effectiveFieldOfView(), c.fieldOfView, 1e-3f);
    // The horizontal half-width of the view is never less than the 16:9 picture's.
    const float halfWidth = std::tan(camera.effectiveFieldOfView() * 0.5f * 3.14159265f / 180.0f) * camera.aspect();
    EXPECT_GE(halfWidth, std::tan(22.5f * 3.14159265f / 180.0f) * 16.0f / 9.0f - 1e-4f);
    // A point at the 16:9 picture's left edge, straight ahead, is on screen.
    const float edge = std::tan(22.5f * 3.14159265f / 180.0f) * 16.0f / 9.0f * 10.0f;
    const Vec3 onScreen = camera.worldToViewportPoint({-edge * 0.999f, 0.0f, 10.0f});
    EXPECT_GE(onScreen.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FilledScreen,
                         ::testing::Values(FillCase{1920, 1080, 45.0f}, FillCase{2400, 1080, 45.0f},
                                           FillCase{844, 390, 45.0f}, FillCase{1024, 768, 57.8224f},
                                           FillCase{960, 640, 52.2947f}, FillCase{390, 844, 115.7827f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CameraFOY, WindowsIncludeTheirBounds) {
    EXPECT_TRUE(CameraFOY::isAlmostCorrect(1.49f, 1.5f));
    EXPECT_TRUE(CameraFOY::isAlmostCorrect(1.51f, 1.5f));
    EXPECT_FALSE(CameraFOY::isAlmostCorrect(1.4899f, 1.5f));
    EXPECT_FALSE(CameraFOY::isAlmostCorrect(1.5101f, 1.5f));
}

struct FollowFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    GameObject& rig = engine.createObject("CameraRig");
    FollowCamera& follow = rig.addComponent<FollowCamera>();
    GameObject& ball = engine.createObject("Ball");
};

TEST_F(FollowFixture, FollowsNothingUntilABallIsAnnounced) {
    rig.transform().setPosition({1, 2, 3});
    engine.runFrames(10);
    EXPECT_EQ(rig.transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(FollowFixture, EasesTowardsTheBallOnTheCentreLineAndStopsAtMaxZ) {
    rig.transform().setPosition({0.5f, 1.0f, 0.0f});
    BaseGameManager::setActiveBall(ball.transform());
    ball.transform().setPosition({0.3f, 0.1f, 10.0f});
    engine.runFrame();
    // t = smoothed delta x rate = 1/60 x 5.
    const float t = 5.0f / 60.0f;
    Vec3 p = rig.transform().position();
    EXPECT_NEAR(p.x, 0.5f * (1 - t), 1e-5f);
    EXPECT_NEAR(p.y, 1.0f * (1 - t), 1e-5f);
    EXPECT_NEAR(p.z, 10.0f * t, 1e-4f);

    ball.transform().setPosition({0.0f, 0.1f, 25.0f});
    engine.advance(10.0);
    p = rig.transform().position();
    EXPECT_NEAR(p.z, follow.maxZ, 1e-3f);
    EXPECT_LE(p.z, follow.maxZ);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(FollowFixture, ALongFrameJumpsStraightToTheTarget) {
    platform.setFrameDelta(0.25);
    BaseGameManager::setActiveBall(ball.transform());
    ball.transform().setPosition({0.2f, 0.0f, 7.0f});
    engine.runFrame();
    EXPECT_EQ(rig.transform().position(), (Vec3{0, 0, 7}));
}

TEST_F(FollowFixture, ADestroyedBallIsLetGo) {
    BaseGameManager::setActiveBall(ball.transform());
    engine.destroy(ball);
    engine.runFrames(2);
    EXPECT_EQ(follow.ballTransform(), nullptr);
}

}  // namespace
