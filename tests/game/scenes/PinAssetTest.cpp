// The turned pin on the real deck: it rights itself from a small tilt, falls from a large one, and
// the fall test sees a fall in every direction (the origin is the crown) but not a wobble; a ball
// glancing it bounces off with the pair's full restitution.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneMaterials.h"
#include "game/scenes/PinAsset.h"

using namespace Alleycraft;
using engine::Vec3;

TEST(PinAsset, TiltedBy8DegreesItRightsItselfBy12ItFallsAndIsReportedWhicheverWay) {
    struct Case {
        float degrees;
        Vec3 axis;  // tips the crown towards -x, +x, +z, -z
        bool falls;
    };
    const Case cases[] = {{8, {0, 0, 1}, false},  {8, {0, 0, -1}, false}, {8, {1, 0, 0}, false}, {12, {0, 0, 1}, true},
                          {12, {0, 0, -1}, true}, {12, {1, 0, 0}, true},  {12, {-1, 0, 0}, true}};
    for (const Case& c : cases) {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        LaneAsset::build(engine);
        const Vec3 spot = LaneDimensions::pinSpot(1);
        engine::GameObject& o = PinAsset::create(engine, nullptr, 1, spot);
        Pin& pin = *o.getComponent<Pin>();
        engine.runFrame();  // the spot is taken upright
        // Tipped about the rim on the far side, the base just clear of the deck.
        const engine::Quat q = engine::Quat::angleAxis(c.degrees, c.axis);
        const Vec3 rim = Vec3::up().cross(c.axis) * (-0.0258f);
        const Vec3 base = spot + rim - q * rim + Vec3{0, 0.0005f, 0};
        o.transform().setRotation(q);
        o.transform().setPosition(base + q * Vec3{0, LaneDimensions::PIN_HEIGHT, 0});
        engine.advance(3.0);
        EXPECT_EQ(pin.isDown(), c.falls) << c.degrees << " about " << c.axis.x << "," << c.axis.z;
        if (!c.falls) {
            EXPECT_GT((o.transform().rotation() * Vec3::up()).y, 0.9999f);  // upright again
        }
    }
}

TEST(PinAsset, CollidesAlongItsTurnedProfileAndWeighsAsTheRegulationPin) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine::GameObject& o = PinAsset::create(engine, nullptr, 1, {0, 0, 0});
    engine.runFrame();
    engine::Physics& physics = engine::Physics::of(engine);
    // Rays from the side at every height of the profile, from four directions: the surface lies within
    // 3.5 mm of the turned profile (the flare of the lowest 2 cm is left to the flat base's cylinder,
    // the crown's tip is rounded).
    for (const engine::Vec2& row : PinAsset::profile()) {
        if (row.x < 0.03f || row.x > 0.37f) continue;
        for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0.6f, 0, 0.8f}}) {
            const engine::RaycastHit hit = physics.raycast({Vec3{0, row.x, 0} - dir * 0.5f, dir}, 1.0f);
            ASSERT_TRUE(hit) << row.x;
            EXPECT_NEAR(0.5f - hit.distance, 0.5f * row.y, 0.0035f) << "at " << row.x << " m";
        }
    }
    const float com = PinAsset::centerOfMassHeight() / 0.0254f;  // inches
    EXPECT_GT(com, 5.7f);
    EXPECT_LT(com, 5.9f);
    EXPECT_GT(PinAsset::MASS, 1.531f);  // 3 lb 6 oz .. 3 lb 10 oz
    EXPECT_LT(PinAsset::MASS, 1.644f);
    EXPECT_NEAR(PinAsset::balanceDegrees(), 10.0f, 0.3f);
    EXPECT_EQ(o.getComponent<Pin>()->balanceDegrees, PinAsset::balanceDegrees());
}

TEST(PinAsset, AGlancingBallBouncesOffItInFull) {
    // A rolling ball at 7.5 m/s glances a floating pin, no friction between them: one contact's
    // impulse grows with (1 + e), so the pin leaves 1.7 times as fast at e = 0.7 as at 0. At thin
    // cuts the contact slides along both surfaces and its point is remade within the hit; the
    // bounce owed went with the old point (the pin left 4-6 % slow).
    const float R = LaneDimensions::BALL_RADIUS, reach = R + 0.5f * 0.1211f;  // to the pin's belly
    for (float cut : {60.0f, 70.0f}) {
        float launched[2] = {};
        for (int bouncy = 0; bouncy < 2; ++bouncy) {
            engine::HeadlessPlatform platform;
            engine::Engine engine(platform);
            engine::Physics& physics = engine::Physics::of(engine);
            LaneMaterials::apply(engine);
            physics.setPairMaterial("ball", "pin", {"", 0.0f, 0.0f, bouncy ? 0.7f : 0.0f});
            engine::GameObject& pin = PinAsset::create(engine, nullptr, 1, {0, 0, 0});
            auto& pinBody = *pin.getComponent<engine::RigidBody>();
            pinBody.useGravity = false;
            const float side = reach * std::sin(cut * engine::DEG2RAD);
            const float back = reach * std::cos(cut * engine::DEG2RAD) + 0.1f;
            engine::GameObject& ball = BallAsset::create(engine, nullptr, {side, R, -back});
            auto& ballBody = *ball.getComponent<engine::RigidBody>();
            ballBody.useGravity = false;
            engine.runFrame();
            ballBody.setKinematic(false);
            ballBody.setVelocity({0, 0, 7.5f});
            ballBody.setAngularVelocity({7.5f / R, 0, 0});
            for (int i = 0; i < 10; ++i) physics.fixedStep(1.0f / 240.0f);
            launched[bouncy] = pinBody.velocity().length();
            ASSERT_GT(launched[bouncy], 1.0f) << cut;
        }
        // Within 2 % under; a little over, as the hit without a bounce comes out a few per cent slow.
        EXPECT_GT(launched[1] / launched[0], 1.67f) << cut;
        EXPECT_LT(launched[1] / launched[0], 1.8f) << cut;
    }
}

// A fallen pin put down in the pit: lying on its floor, or standing there against the deck's end with
// its head above the deck's surface. Once at rest, one wholly beyond the deck's end or wholly below its
// surface loses body and colliders (a ball dropped on it falls through to the floor) and keeps its
// pose; the one whose head could lean back over the deck stays a body. A new rack brings it back
// whole, on its spot.
TEST(PinAsset, AFallenPinAtRestWhollyInThePitIsTakenOutUntilTheNextRack) {
    struct Case {
        bool lying;
        float beyondDeck;  // metres from the deck's end to the pin's axis
        bool takenOut;
    };
    for (const Case c : {Case{true, 0.45f, true}, Case{true, 0.12f, true}, Case{false, 0.07f, false}}) {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        LaneAsset::build(engine);
        engine::GameObject& o = PinAsset::create(engine, nullptr, 1, LaneDimensions::pinSpot(1));
        Pin& pin = *o.getComponent<Pin>();
        engine.runFrame();
        const float z = LaneDimensions::DECK_END_Z + c.beyondDeck;
        if (c.lying) {
            // Across the lane, a few centimetres above the pit floor.
            const engine::Quat lying = engine::Quat::angleAxis(90, {0, 0, 1});
            o.transform().setRotation(lying);
            o.transform().setPosition(Vec3{0, LaneDimensions::PIT_FLOOR_Y + 0.09f, z} -
                                      lying * o.getComponent<engine::RigidBody>()->centerOfMass);
        } else {
            o.transform().setPosition({0, LaneDimensions::PIT_FLOOR_Y + LaneDimensions::PIN_HEIGHT + 0.001f, z});
        }
        const Vec3 centre{0, LaneDimensions::PIT_FLOOR_Y, z};
        engine.advance(2.0);
        ASSERT_TRUE(pin.isDown());
        EXPECT_EQ(pin.isOutInPit(), c.takenOut) << c.lying << " " << c.beyondDeck;
        EXPECT_EQ(o.getComponent<engine::RigidBody>()->enabled(), !c.takenOut);
        for (const engine::Collider* collider : o.getComponents<engine::Collider>())
            EXPECT_EQ(collider->enabled(), !c.takenOut);
        if (!c.takenOut) continue;
        const Vec3 kept = o.transform().position();
        engine::GameObject& ball =
            BallAsset::create(engine, nullptr, {0, LaneDimensions::PIT_FLOOR_Y + 0.3f, centre.z});
        ball.getComponent<engine::RigidBody>()->setKinematic(false);
        engine.advance(1.0);
        EXPECT_EQ(o.transform().position(), kept);
        EXPECT_NEAR(ball.transform().position().y, LaneDimensions::PIT_FLOOR_Y + LaneDimensions::BALL_RADIUS, 0.005f);
        ball.setActive(false);

        BaseGameManager::resetPins();
        engine.advance(1.0);
        EXPECT_FALSE(pin.isOutInPit());
        EXPECT_FALSE(pin.isDown());
        EXPECT_TRUE(o.getComponent<engine::RigidBody>()->enabled());
        for (const engine::Collider* collider : o.getComponents<engine::Collider>()) EXPECT_TRUE(collider->enabled());
        EXPECT_LT(engine::distance(o.transform().position(), pin.spot()), 0.002f);  // standing on the deck again
    }
}
