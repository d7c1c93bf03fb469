// Rigid bodies: the four force modes, teleporting through the transform, kinematic holding.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MultiSphereCollider.h"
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

TEST_F(BodyFixture, AFixedColliderFollowsEveryMoveOfAParentAboveIt) {
    // A slab 2 m in front of the stand's origin, on a child of a child: moves anywhere up the chain
    // take it along.
    auto& stand = engine.createObject("Stand");
    auto& arm = stand.createChild("Arm");
    auto& slab = arm.createChild("Slab");
    slab.transform().setLocalPosition({0, 0, 2});
    slab.addComponent<BoxCollider>(Vec3{0.5f, 0.1f, 0.5f});
    physics.fixedStep(dt);
    auto topAt = [&](float x, float z) {
        const RaycastHit hit = physics.raycast({{x, 5, z}, {0, -1, 0}}, 10.0f);
        return hit ? hit.point.y : -1.0f;
    };
    EXPECT_NEAR(topAt(0, 2), 0.05f, 1e-4f);
    stand.transform().setPosition({0, 1, 0});
    physics.fixedStep(dt);
    EXPECT_NEAR(topAt(0, 2), 1.05f, 1e-4f);
    arm.transform().setLocalScale({1, 1, 2});
    physics.fixedStep(dt);
    EXPECT_LT(topAt(0, 2), 0.0f);
    EXPECT_NEAR(topAt(0, 4), 1.05f, 1e-4f);
    stand.transform().setRotation(Quat::angleAxis(90.0f, Vec3::up()));
    physics.fixedStep(dt);
    EXPECT_LT(topAt(0, 4), 0.0f);
    EXPECT_NEAR(topAt(4, 0), 1.05f, 1e-4f);
    // Taken off the stand (its local pose kept), then turned on its own: the chain is another one.
    arm.transform().setParent(nullptr, false);
    physics.fixedStep(dt);
    EXPECT_LT(topAt(4, 0), 0.0f);
    EXPECT_NEAR(topAt(0, 4), 0.05f, 1e-4f);
    arm.transform().rotateLocal(Vec3::up(), 90.0f);
    physics.fixedStep(dt);
    EXPECT_NEAR(topAt(4, 0), 0.05f, 1e-4f);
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

TEST_F(BodyFixture, ASleepingBodyKeepsItsPlaceInTheWorldWhenItsParentMoves) {
    auto& floor = engine.createObject("Floor");
    floor.addComponent<BoxCollider>(Vec3{4, 0.1f, 4});
    auto& rack = engine.createObject("Rack");
    auto& box = rack.createChild("Box");
    box.transform().setPosition({0, 0.16f, 0});
    box.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f});
    auto& rb = box.addComponent<RigidBody>();
    auto& drifter = engine.createObject("Drifter");  // kept awake, so the world goes on stepping
    drifter.transform().setPosition({10, 10, 10});
    drifter.addComponent<SphereCollider>(0.1f);
    auto& far = drifter.addComponent<RigidBody>();
    far.useGravity = false;
    far.setCanSleep(false);
    engine.advance(1.5);
    ASSERT_TRUE(rb.isSleeping());
    const Vec3 at = box.transform().position();
    const long long steps = physics.worldSteps();
    rack.transform().setPosition({1, 0, 0});
    engine.advance(0.1);
    EXPECT_GT(physics.worldSteps(), steps);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_NEAR(box.transform().position().x, at.x, 1e-5f);
    EXPECT_NEAR(box.transform().position().y, at.y, 1e-5f);
    EXPECT_NEAR(box.transform().localPosition().x, at.x - 1.0f, 1e-5f);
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
    // Closing at 8 m/s, they may close by CONTACT_STEP_DISTANCE a sub-step; the sub-step they touch
    // in is cut once more, just before the touch.
    const int expected = static_cast<int>(std::ceil(8.0f * dt / Physics::CONTACT_STEP_DISTANCE));
    EXPECT_GT(expected, 1);
    EXPECT_EQ(physics.worldSteps() - before, expected + 1);
}

TEST_F(BodyFixture, AnOffCentreHitPushesAlongTheLineOfCentresAtTheTouch) {
    // A sphere at 7.5 m/s (31 mm a step) glances a resting one, no friction: the struck one leaves
    // along the line of centres at the moment they touch, wherever the touch falls in a step. Met
    // only once they overlap, the push would come along the overlap's line, turned wider.
    constexpr float V = 7.5f, R = 0.1f;
    float z = 0.0f;  // each case far from the others
    for (float cut : {20.0f, 45.0f, 60.0f})
        for (float part : {0.1f, 0.5f, 0.9f}) {
            const float offset = 2 * R * std::sin(cut * DEG2RAD);
            const float gap = 2 * R * std::cos(cut * DEG2RAD);  // along the line of travel at the touch
            auto sphere = [&](Vec3 at) -> RigidBody& {
                auto& o = engine.createObject("Sphere");
                o.transform().setPosition(at);
                o.addComponent<SphereCollider>(R).material = {"smooth", 0.0f, 0.0f, 0.5f};
                auto& rb = o.addComponent<RigidBody>();
                rb.useGravity = false;
                rb.drag = rb.angularDrag = 0.0f;
                return rb;
            };
            RigidBody& struck = sphere({0, 0, z});
            RigidBody& striker = sphere({-gap - (3.0f + part) * V * dt, offset, z});
            striker.setVelocity({V, 0, 0});
            for (int i = 0; i < 8; ++i) physics.fixedStep(dt);
            const Vec3 v = struck.velocity();
            ASSERT_GT(v.length(), 1.0f) << cut << " " << part;
            EXPECT_NEAR(std::atan2(-v.y, v.x) * RAD2DEG, cut, 0.3f) << cut << " " << part;
            z += 10.0f;
        }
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

TEST_F(BodyFixture, ABodyWedgedBetweenStaticBoxesLosesItsSpinAndGainsNoEnergy) {
    // A channel like a gutter, a floor 5 cm below a ledge on one side and a wall on the other, and a
    // body of a bowling pin's proportions in it: three chains of spheres and a short cylinder at the
    // base. Wedged, it touches three boxes at once; a spin given to it must die away.
    struct Pose {
        const char* name;
        Vec3 crown;   // where its crown starts
        Vec3 toBase;  // its axis, crown to base
    };
    const Pose poses[] = {{"crown in the corner, base on the ledge", {0.772f, -0.027f, 0}, {-0.923f, 0.329f, -0.197f}},
                          {"lying along the wall", {0.713f, 0.012f, 0.2f}, {0, 0, -1}}};
    auto box = [&](const char* name, Vec3 lo, Vec3 hi, float friction, float restitution) -> GameObject& {
        auto& o = engine.createObject(name);
        o.transform().setPosition((lo + hi) * 0.5f);
        auto& c = o.addComponent<BoxCollider>(hi - lo);
        c.material = {name, friction, 0.001f, restitution};
        return o;
    };
    for (const Pose& pose : poses) {
        const Vec3 axis = pose.toBase.normalized();
        for (Vec3 spin : {Vec3{0.3f, 0, 0}, Vec3{0, 0.3f, 0}, Vec3{0, 0, 0.3f}, axis * 0.3f}) {
            GameObject* boxes[] = {&box("Ledge", {-0.5f, -0.4f, -1}, {0.525f, 0, 1}, 0.2f, 0.25f),
                                   &box("Floor", {0.525f, -0.4f, -1}, {0.775f, -0.05f, 1}, 0.3f, 0.2f),
                                   &box("Wall", {0.775f, -0.4f, -1}, {0.805f, 0.8f, 1}, 0.2f, 0.45f)};
            auto& pin = engine.createObject("Pin");
            const float height = 0.381f;  // the origin is the crown
            auto& foot = pin.addComponent<CylinderCollider>(0.0275f, 0.02f);
            foot.center = {0, 0.01f - height, 0};
            foot.margin = 0.002f;
            const std::vector<std::vector<Sphere>> chains = {{{{0, -0.341f, 0}, 0.037f},
                                                              {{0, -0.306f, 0}, 0.0535f},
                                                              {{0, -0.271f, 0}, 0.0607f},
                                                              {{0, -0.236f, 0}, 0.0576f},
                                                              {{0, -0.201f, 0}, 0.0456f},
                                                              {{0, -0.176f, 0}, 0.0354f}},
                                                             {{{0, -0.176f, 0}, 0.0354f}, {{0, -0.127f, 0}, 0.0238f}},
                                                             {{{0, -0.127f, 0}, 0.0238f}, {{0, -0.032f, 0}, 0.032f}}};
            for (const auto& chain : chains) pin.addComponent<MultiSphereCollider>(chain).margin = 0.004f;
            pin.transform().setPosition(pose.crown);
            // The object's +y runs from the base to the crown.
            pin.transform().setRotation(Quat::lookRotation(-axis, Vec3::right()) *
                                        Quat::angleAxis(90.0f, Vec3::right()));
            auto& rb = pin.addComponent<RigidBody>();
            rb.mass = 1.588f;
            rb.centerOfMass = {0, 0.148f - height, 0};
            rb.inertia = {0.01344f, 0.00194f, 0.01344f};
            rb.angularDrag = 0.0f;
            rb.continuousCollision = true;
            rb.setCanSleep(false);  // rest must come from the contacts, not from being put to sleep
            engine.advance(1.0);    // drops a few millimetres and settles
            rb.setAngularVelocity(spin);
            auto energy = [&] {
                const Vec3 v = rb.velocity(), w = pin.transform().rotation().inverse() * rb.angularVelocity();
                return 0.5f * rb.mass * v.dot(v) +
                       0.5f * (rb.inertia.x * w.x * w.x + rb.inertia.y * w.y * w.y + rb.inertia.z * w.z * w.z) +
                       rb.mass * 9.81f * rb.worldCenterOfMass().y;
            };
            const float start = energy();
            float most = start;
            for (int i = 0; i < 240; ++i) {
                physics.fixedStep(dt);
                most = std::max(most, energy());
            }
            // Nothing pushes it: its energy can only go down (a millijoule for rounding).
            EXPECT_LT(most - start, 1e-3f) << pose.name << ", spin " << spin.x << " " << spin.y << " " << spin.z;
            EXPECT_LT(rb.angularVelocity().length(), 0.05f)
                << pose.name << ", spin " << spin.x << " " << spin.y << " " << spin.z;
            engine.destroy(pin);
            for (GameObject* b : boxes) engine.destroy(*b);
            engine.runFrame();
        }
    }
}

}  // namespace
