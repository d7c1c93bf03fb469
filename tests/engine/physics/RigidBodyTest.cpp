// Rigid bodies: the four force modes, teleporting through the transform, kinematic holding.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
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
