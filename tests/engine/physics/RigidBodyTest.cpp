// Rigid bodies: the four force modes, teleporting through the transform, kinematic holding.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

struct BodyFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    Physics& physics = Physics::of(engine);
    const float dt = engine.time().fixedDeltaTime();

    // A free body without gravity or damping: mass 2 kg, inertia 0.5 kg m^2 about every axis.
    RigidBody& freeBody() {
        auto& rb = engine.createObject("Body").addComponent<RigidBody>();
        rb.mass = 2.0f;
        rb.inertia = {0.5f, 0.5f, 0.5f};
        rb.useGravity = false;
        rb.angularDrag = 0.0f;
        physics.fixedStep(dt);  // joins the world
        return rb;
    }
};

struct ModeCase {
    ForceMode mode;
    float dvPerStep;  // expected speed change per unit force, in units of dt where the mode is timed
    bool timed;
    float dwPerUnit;
};

TEST_F(BodyFixture, ForceModesFollowTheirFormulas) {
    // Force (3, 0, 0) and torque (0, 0, 4) on m = 2, I = 0.5.
    const ModeCase cases[] = {
        {ForceMode::Force, 3.0f / 2.0f, true, 4.0f / 0.5f},
        {ForceMode::Acceleration, 3.0f, true, 4.0f},
        {ForceMode::Impulse, 3.0f / 2.0f, false, 4.0f / 0.5f},
        {ForceMode::VelocityChange, 3.0f, false, 4.0f},
    };
    for (const ModeCase& c : cases) {
        RigidBody& rb = freeBody();
        rb.addForce({3, 0, 0}, c.mode);
        rb.addTorque({0, 0, 4}, c.mode);
        const float scale = c.timed ? dt : 1.0f;
        // Immediate modes act at once; timed ones only when the world steps.
        EXPECT_FLOAT_EQ(rb.velocity().x, c.timed ? 0.0f : c.dvPerStep) << static_cast<int>(c.mode);
        physics.fixedStep(dt);
        EXPECT_NEAR(rb.velocity().x, c.dvPerStep * scale, 1e-6f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.angularVelocity().z, c.dwPerUnit * scale, 1e-5f) << static_cast<int>(c.mode);
        physics.fixedStep(dt);  // the timed push lasts one step only
        EXPECT_NEAR(rb.velocity().x, c.dvPerStep * scale, 1e-6f) << static_cast<int>(c.mode);
        engine.destroy(rb.gameObject());
        engine.runFrame();
    }
}

TEST_F(BodyFixture, MovingTheTransformTeleportsAndKeepsVelocity) {
    RigidBody& rb = freeBody();
    rb.setVelocity({0, 0, 2});
    physics.fixedStep(dt);
    rb.transform().setPosition({5, 1, 0});
    physics.fixedStep(dt);
    EXPECT_NEAR(rb.transform().position().x, 5.0f, 1e-6f);
    EXPECT_NEAR(rb.transform().position().z, 2.0f * dt, 1e-6f);
    EXPECT_FLOAT_EQ(rb.velocity().z, 2.0f);
}

TEST_F(BodyFixture, KinematicBodyHoldsItsPoseAndIgnoresForces) {
    auto& o = engine.createObject("Held");
    o.transform().setPosition({0, 2, 0});
    o.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f});
    auto& rb = o.addComponent<RigidBody>();
    rb.setKinematic(true);
    rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
    engine.advance(0.5);
    EXPECT_EQ(o.transform().position(), (Vec3{0, 2, 0}));
    rb.setKinematic(false);
    engine.advance(0.5);
    EXPECT_LT(o.transform().position().y, 1.0f);  // let go, it falls (about 1.2 m in 0.5 s)
}

TEST_F(BodyFixture, AHeldBodyAtRestWakesNothingAndASleepingWorldIsNotStepped) {
    auto& shelf = engine.createObject("Shelf");
    shelf.addComponent<BoxCollider>(Vec3{1, 0.1f, 1});
    auto& held = shelf.addComponent<RigidBody>();
    held.setKinematic(true);
    auto& box = engine.createObject("Box");
    box.transform().setPosition({0, 0.16f, 0});
    box.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f});
    auto& rb = box.addComponent<RigidBody>();
    engine.advance(1.5);
    EXPECT_TRUE(rb.isSleeping());  // resting on the held shelf, which does not keep it awake
    EXPECT_EQ(physics.awakeBodyCount(), 0);
    const long long steps = physics.worldSteps(), skipped = physics.skippedSteps();
    engine.advance(0.5);
    EXPECT_EQ(physics.worldSteps(), steps);
    EXPECT_GT(physics.skippedSteps(), skipped);
    // Moving the held body wakes what it carries.
    shelf.transform().setPosition({0, 0.05f, 0});
    engine.advance(0.05);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_GT(physics.worldSteps(), steps);
}

TEST_F(BodyFixture, ABodyKeptAwakeIsSimulatedHoweverSlowItMoves) {
    RigidBody& rb = freeBody();
    rb.setCanSleep(false);
    rb.setVelocity({0.001f, 0, 0});
    engine.advance(2.0);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_NEAR(rb.transform().position().x, 0.002f, 1e-4f);
    rb.setCanSleep(true);
    engine.advance(1.0);
    EXPECT_TRUE(rb.isSleeping());
}

TEST_F(BodyFixture, BodiesAboutToTouchAreSteppedInSubStepsAsShortAsTheirClosingSpeedNeeds) {
    auto sphere = [&](Vec3 at, Vec3 v) -> RigidBody& {
        auto& o = engine.createObject("Sphere");
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>(0.1f);
        auto& rb = o.addComponent<RigidBody>();
        rb.useGravity = false;
        rb.setVelocity(v);
        return rb;
    };
    RigidBody& a = sphere({-1, 0, 0}, {4, 0, 0});
    RigidBody& b = sphere({1, 0, 0}, {-4, 0, 0});
    physics.fixedStep(dt);
    long long before = physics.worldSteps();
    physics.fixedStep(dt);  // 1.8 m apart
    EXPECT_EQ(physics.worldSteps() - before, 1);
    a.transform().setPosition({-0.115f, 0, 0});  // 3 cm apart, closing by 3.3 cm a step
    b.transform().setPosition({0.115f, 0, 0});
    before = physics.worldSteps();
    physics.fixedStep(dt);
    // Closing at 8 m/s, they may close by CONTACT_STEP_DISTANCE a sub-step.
    const int expected = static_cast<int>(std::ceil(8.0f * dt / Physics::CONTACT_STEP_DISTANCE));
    EXPECT_GT(expected, 1);
    EXPECT_EQ(physics.worldSteps() - before, expected);
}

TEST_F(BodyFixture, ABounceHappensWhereTheSurfacesMeetWhereverInTheStepThatIs) {
    // A ball at 5 m/s (20.8 mm a step) into a wall, restitution 0.5. Wherever the touch falls within
    // a step, and whether the contact is first seen overlapping or, a millimetre short, before the
    // touch, the ball leaves at half its speed from the moment and place it met the wall.
    constexpr float V = 5.0f, E = 0.5f, R = 0.1f, WALL = 1.0f, SECONDS = 0.25f;
    float y = 0.0f;  // each case on a wall of its own, far from the others
    // Steps to the touch beyond 14: the last step before it ends 8.3, 13.5, 18.8, 1.0 and 3.1 mm short.
    for (float part : {0.0f, 0.25f, 0.5f, 0.648f, 0.75f}) {
        auto& wall = engine.createObject("Wall");
        wall.transform().setPosition({WALL + 0.05f, y, 0});
        wall.addComponent<BoxCollider>(Vec3{0.1f, 2, 2}).material = {"wall", 0.0f, 0.0f, E};
        const float gap = (14.4f + part) * V * dt;
        auto& ball = engine.createObject("Ball");
        ball.transform().setPosition({WALL - R - gap, y, 0});
        ball.addComponent<SphereCollider>(R).material = {"ball", 0.0f, 0.0f, E};
        auto& rb = ball.addComponent<RigidBody>();
        rb.useGravity = false;
        rb.drag = rb.angularDrag = 0.0f;
        rb.setVelocity({V, 0, 0});
        const int steps = static_cast<int>(std::lround(SECONDS / dt));
        for (int i = 0; i < steps; ++i) physics.fixedStep(dt);
        const float expected = WALL - R - E * V * (steps * dt - gap / V);
        EXPECT_NEAR(ball.transform().position().x, expected, 0.0005f) << part;
        EXPECT_NEAR(rb.velocity().x, -E * V, 0.01f) << part;
        y += 10.0f;
    }
}

TEST_F(BodyFixture, ContinuousCollisionStopsAFastBallAtAThinWall) {
    physics.setContactStepDistance(10.0f);  // whole steps: only the sweep can see the wall
    for (bool ccd : {false, true}) {
        auto& wall = engine.createObject("Wall");
        wall.transform().setPosition({0.5f, 0, 0});
        wall.addComponent<BoxCollider>(Vec3{0.01f, 2, 2});
        auto& ball = engine.createObject("Ball");
        ball.transform().setPosition({0.125f, 0, 0});  // steps land at 0.375 and 0.625, either side
        ball.addComponent<SphereCollider>(0.05f);
        auto& rb = ball.addComponent<RigidBody>();
        rb.useGravity = false;
        rb.continuousCollision = ccd;
        rb.setVelocity({60, 0, 0});  // 0.25 m a step, more than the ball and the wall together
        engine.advance(0.1);
        EXPECT_EQ(ball.transform().position().x < 0.5f, ccd) << ccd;
        engine.destroy(wall);
        engine.destroy(ball);
        engine.runFrame();
    }
}

TEST_F(BodyFixture, CentreOfMassOffsetKeepsTheOriginWhereTheObjectIs) {
    // The origin sits 0.3 m above the centre of mass: the body falls and the origin follows rigidly.
    auto& o = engine.createObject("Top");
    o.transform().setPosition({1, 5, 0});
    auto& rb = o.addComponent<RigidBody>();
    rb.centerOfMass = {0, -0.3f, 0};
    rb.refresh();
    EXPECT_NEAR(rb.worldCenterOfMass().y, 4.7f, 1e-6f);
    engine.advance(0.25);
    EXPECT_NEAR(rb.worldCenterOfMass().y - o.transform().position().y, -0.3f, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-6f);
}

}  // namespace
