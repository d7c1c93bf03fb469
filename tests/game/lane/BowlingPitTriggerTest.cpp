// The pit reports balls, and only balls, each time one enters.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/lane/BowlingPitTrigger.h"
#include "tests/game/support/HubRecorder.h"

using namespace Alleycraft;
using AlleycraftTest::HubRecorder;

TEST(BowlingPitTrigger, ReportsEveryEntryOfAnObjectNamedBallWithItsIdentifier) {
    struct Case {
        const char* name;
        int reports;
    };
    for (const Case c : {Case{"Ball", 2}, Case{"HumanBall2", 2}, Case{"ball", 0}, Case{"Pin3", 0}}) {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        auto& hub = engine.createObject("Hub").addComponent<HubRecorder>();
        auto& pit = engine.createObject("Pit");
        pit.addComponent<engine::BoxCollider>(engine::Vec3{1, 0.2f, 1}).isTrigger = true;
        pit.addComponent<BowlingPitTrigger>().triggerID = "laneOnePit";
        auto& o = engine.createObject(c.name);
        o.transform().setPosition({0, 1, 0});
        o.addComponent<engine::SphereCollider>(0.1f);
        o.addComponent<engine::RigidBody>();
        engine.advance(1.0);  // falls through once
        o.transform().setPosition({0, 1, 0});
        o.getComponent<engine::RigidBody>()->setVelocity({});
        engine.advance(1.0);  // and again
        const auto events = HubRecorder::events(hub.take());
        EXPECT_EQ(std::count(events.begin(), events.end(), "ballHitBowlingPit(\"laneOnePit\")"), c.reports) << c.name;
    }
}
