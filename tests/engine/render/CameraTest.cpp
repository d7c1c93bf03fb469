// The camera's screen mapping: what the drag, the aiming ray and the renderer all rely on.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct CameraFixture : ::testing::Test {
    HeadlessPlatform platform{1920, 1080};
    Engine engine{platform};
    Camera& cam = engine.createObject("Main Camera").addComponent<Camera>();
    void SetUp() override {
        cam.gameObject().setTag("MainCamera");
        cam.transform().setPosition({0, 1.5f, -2});
        cam.transform().setRotation(Quat::euler(10, 0, 0));  // looking down the lane, slightly down
    }
};

TEST_F(CameraFixture, ScreenAndWorldPointsRoundTripAndRightIsPlusX) {
    for (Vec3 w : {Vec3{0, 0, 5}, Vec3{0.4f, 0.1f, 18}, Vec3{-0.6f, 0, 2}}) {
        Vec3 s = cam.worldToScreenPoint(w);
        Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-4);
        EXPECT_NEAR(back.y, w.y, 1e-4);
        EXPECT_NEAR(back.z, w.z, 1e-3);
    }
    // A left-handed view: +x of the world lies to the right on the screen.
    EXPECT_GT(cam.worldToScreenPoint({0.5f, 0, 5}).x, cam.worldToScreenPoint({-0.5f, 0, 5}).x);
    EXPECT_NEAR(cam.worldToScreenPoint(cam.transform().position() + cam.transform().forward() * 3).x, 960, 1e-3);
}

TEST_F(CameraFixture, ScreenRayPassesThroughThePixelsWorldPoint) {
    Vec3 target{0.3f, 0.0f, 10.0f};
    Vec3 s = cam.worldToScreenPoint(target);
    Ray r = cam.screenPointToRay({s.x, s.y});
    Vec3 toTarget = (target - r.origin).normalized();
    EXPECT_NEAR(r.direction.dot(toTarget), 1.0f, 1e-5);
    EXPECT_NEAR(r.direction.length(), 1.0f, 1e-5);
}

TEST_F(CameraFixture, ViewportBandMapsIntoItsPixels) {
    cam.viewport = {0.1f, 0.0f, 0.8f, 1.0f};  // a pillar-boxed picture
    Vec3 centre = cam.worldToScreenPoint(cam.transform().position() + cam.transform().forward() * 4);
    EXPECT_NEAR(centre.x, 0.1f * 1920 + 0.4f * 1920, 1e-3);
    EXPECT_NEAR(cam.aspect(), (0.8f * 1920) / 1080.0f, 1e-5);
    EXPECT_EQ(Camera::main(engine), &cam);
}

}  // namespace
