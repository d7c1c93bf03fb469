// The speed cap and floor, the "Slow" trigger's switch, and the position clamp.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Constraint.h"
#include "game/lane/MaxSpeed.h"
#include "game/lane/MinSpeed.h"

using namespace Alleycraft;
using engine::Vec3;

namespace {

struct LimitFixture : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::RigidBody* rb = nullptr;
    MinSpeed* floor = nullptr;
    void SetUp() override {
        auto& o = engine.createObject("Ball");
        rb = &o.addComponent<engine::RigidBody>();
        rb->useGravity = false;
        rb->angularDrag = 0.0f;
        o.addComponent<MaxSpeed>();
        floor = &o.addComponent<MinSpeed>();
        engine.runFrame();
    }
    // Speed after one frame from velocity `v`.
    Vec3 after(Vec3 v) {
        rb->setVelocity(v);
        engine.runFrame();
        return rb->velocity();
    }
};

TEST_F(LimitFixture, SpeedIsHeldBetweenTheFloorAndTheCapAlongItsDirection) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 20}, {0, 0, 11}},
        {{3, 0, 4}, {4.8f, 0, 6.4f}},  // 5 raised to 8, direction kept
        {{0, 0, 9.5f}, {0, 0, 9.5f}},
        {{0, 0, 0}, {0, 0, 0}},  // at rest: not pushed
    };
    for (const Case& c : cases) {
        const Vec3 v = after(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-4f);
        EXPECT_NEAR(v.z, c.out.z, 1e-4f);
    }
}

TEST_F(LimitFixture, OnlyASlowTriggerSwitchesTheFloorOffUntilTheNextReset) {
    BaseGameManager::ballHitBowlingPit("bowlingPit");
    EXPECT_TRUE(floor->isOn());
    EXPECT_NEAR(after({0, 0, 2}).z, 8.0f, 1e-4f);
    BaseGameManager::ballHitBowlingPit("laneSlowZone");
    EXPECT_FALSE(floor->isOn());
    EXPECT_NEAR(after({0, 0, 2}).z, 2.0f, 1e-4f);
    BaseGameManager::resetPlayer(1);
    EXPECT_TRUE(floor->isOn());
}

TEST(Constraint, ClampsEachFlaggedAxisInTheSameFrame) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    auto& o = engine.createObject("Ball");
    auto& c = o.addComponent<Constraint>();
    c.constraintX = true;
    c.constraintZ = true;
    engine.runFrame();
    o.transform().setPosition({12, -3, 41});
    engine.runFrame();
    EXPECT_EQ(o.transform().position(), (Vec3{10, -3, 40}));  // y not flagged
    o.transform().setPosition({-11, 0, -1});
    engine.runFrame();
    EXPECT_EQ(o.transform().position(), (Vec3{-10, 0, 0}));
}

}  // namespace
