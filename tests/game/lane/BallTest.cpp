// The ball: gutter snap, the sideways drag band, reset, the paused launch, and the throw that always
// ends.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "game/lane/Ball.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "tests/game/support/HubRecorder.h"

using namespace Alleycraft;
using AlleycraftTest::HubRecorder;
using engine::Vec3;

namespace {

struct BallFixture : ::testing::Test {
    engine::HeadlessPlatform platform{1920, 1080};
    engine::Engine engine{platform};
    HubRecorder& hub = engine.createObject("Hub").addComponent<HubRecorder>();

    Ball& ball(Vec3 at) {
        Ball& b = *BallAsset::create(engine, nullptr, at).getComponent<Ball>();
        engine.runFrame();  // started: its start pose is taken
        return b;
    }
    engine::RigidBody& body(Ball& b) { return *b.getComponent<engine::RigidBody>(); }
    std::vector<std::string> events() { return HubRecorder::events(hub.take()); }
    int count(const std::string& e) {
        auto all = events();
        return static_cast<int>(std::count(all.begin(), all.end(), e));
    }
};

TEST_F(BallFixture, TouchingAGutterSnapsToItsCentreLineOncePerContact) {
    LaneAsset::build(engine);
    for (float side : {1.0f, -1.0f}) {
        Ball& b = ball({side * 0.6f, 0.12f, 5.0f});  // over the gutter's inner half
        b.forceMode = engine::ForceMode::VelocityChange;
        b.angVel = {0, 3, 0};
        b.fireBall({side * 0.3f, 0.0f, 6.0f});
        hub.take();
        engine.advance(1.0);
        EXPECT_EQ(count("gutterBall()"), 1) << side;
        EXPECT_NEAR(b.transform().position().x, side * 0.65f, 1e-5f);
        EXPECT_NEAR(body(b).velocity().x, 0.0f, 1e-6f);
        EXPECT_GT(body(b).velocity().z, 3.0f);  // keeps rolling down the gutter
        EXPECT_NEAR(body(b).angularVelocity().length(), 0.0f, 1e-6f);
        engine.destroy(b.gameObject());
    }
}

TEST_F(BallFixture, DragFollowsThePointerSidewaysOnlyWithinTheBand) {
    auto& cam = engine.createObject("Main Camera").addComponent<engine::Camera>();
    cam.gameObject().setTag("MainCamera");
    cam.transform().setPosition({0, 1.2f, -2.5f});
    cam.transform().setRotation(engine::Quat::euler(15, 0, 0));
    Ball& b = ball({0, 0.109f, 0});
    const Vec3 s = cam.worldToScreenPoint(b.transform().position());
    auto& in = platform.scripted();
    auto at = [&](float dx, float dy) { return engine::Vec2{s.x + dx, s.y + dy}; };
    in.press(at(0, 0));
    in.nextFrame();
    engine.runFrame();
    ASSERT_TRUE(b.mouseDown());
    struct Step {
        float dx, dy;
        bool follows;
    };
    const Step steps[] = {{120, 0, true}, {200, 39, true}, {260, 40, false}, {300, -45, false}, {320, 10, true}};
    float lastX = b.transform().position().x;
    for (const Step& st : steps) {
        in.move(at(st.dx, st.dy));
        in.nextFrame();
        engine.runFrame();
        const Vec3 p = b.transform().position();
        const Vec3 w = cam.screenToWorldPoint({s.x + st.dx, s.y + st.dy, b.screenPoint.z});
        if (st.follows) {
            // Up to the lane's edge: the whole ball stays on the lane.
            const float limit = Alleycraft::LaneDimensions::LANE_HALF_WIDTH - Alleycraft::LaneDimensions::BALL_RADIUS;
            EXPECT_NEAR(p.x, std::clamp(w.x + b.offset.x, -limit, limit), 1e-4f) << st.dx;
        } else {
            EXPECT_FLOAT_EQ(p.x, lastX) << st.dx;
        }
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 0.109f);
        lastX = p.x;
    }
    EXPECT_GT(lastX, 0.1f);  // pointer right, ball to +x
    in.release(at(320, 10));
    in.nextFrame();
    engine.runFrame();
    EXPECT_FALSE(b.mouseDown());
}

TEST_F(BallFixture, ResetReturnsALaunchedBallAndLeavesAnUnlaunchedOne) {
    Ball& b = ball({0, 2, 0});
    // Never launched: a dragged pose stays.
    b.transform().setPosition({0.3f, 2, 0});
    b.reset();
    EXPECT_EQ(b.transform().position(), (Vec3{0.3f, 2, 0}));
    EXPECT_TRUE(body(b).isKinematic());
    // Launched: back to where it stood when it started.
    b.fireBall({0, 0, 50});
    engine.advance(0.5);  // flying and falling
    ASSERT_GT(body(b).velocity().length(), 1.0f);
    b.reset();
    engine.runFrame();
    EXPECT_FALSE(b.fired());
    EXPECT_TRUE(body(b).isKinematic());
    EXPECT_EQ(b.transform().position(), (Vec3{0, 2, 0}));
    EXPECT_EQ(body(b).velocity(), Vec3{});
    EXPECT_EQ(body(b).angularVelocity(), Vec3{});
}

TEST_F(BallFixture, ALaunchWhilePausedChangesNothing) {
    Ball& b = ball({0, 0.109f, 0});
    engine::GameObject& marker = engine.createObject("Pointer");
    b.pointerGO = &marker;
    hub.take();
    engine.setTimeScale(0.0f);
    b.fireBall({0, 0, 100});
    EXPECT_FALSE(b.fired());
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_TRUE(body(b).isKinematic());
    EXPECT_EQ(events(), std::vector<std::string>{});
}

TEST_F(BallFixture, AThrowThatNeverReachesThePitStillEndsAsAnArrival) {
    LaneAsset::build(engine);
    struct Case {
        const char* what;
        Vec3 start, launch;
    };
    const Case cases[] = {
        {"never gets going", {0, 0.109f, 3}, {0, 0, 0}},
        {"crawls for ever", {0, 0.109f, 3}, {0, 0, 0.3f}},
        {"falls out of the world", {3, 1, 3}, {0, 0, 0}},
        {"rolls back off the approach", {0, 0.109f, 0}, {0, 0, -4}},
    };
    for (const Case& c : cases) {
        Ball& b = ball(c.start);
        b.forceMode = engine::ForceMode::VelocityChange;
        b.angVel = {};
        b.fireBall(c.launch);
        hub.take();
        engine.advance(b.maxRollSeconds + 1.0);
        EXPECT_EQ(count("ballHitBowlingPit(\"bowlingPit\")"), 1) << c.what;
        engine.destroy(b.gameObject());
    }
}

}  // namespace
