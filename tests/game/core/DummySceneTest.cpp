// The unscored lane flow through the hub: its trace, the first/second ball alternation and its guards.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/DummyScene.h"
#include "tests/game/support/HubRecorder.h"

using namespace AlleycraftTest;
using Alleycraft::DummyScene;

namespace {

struct Lane {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    DummyScene& flow = engine.createObject("DummyScene").addComponent<DummyScene>();
    HubRecorder& recorder = engine.createObject("Recorder").addComponent<HubRecorder>();

    Lane() { engine.runFrame(); }

    // `pins` fall, the ball reaches the pit, and the reset runs to its end.
    Rows bowl(int pins, bool gutter = false) {
        for (int i = 0; i < pins; ++i) Hub::pinDown();
        if (gutter) Hub::gutterBall();
        recorder.take();
        recorder.startClock();
        Hub::ballHitBowlingPit("bowlingPit");
        engine.advance(9.0);
        return recorder.take();
    }
};

Rows reset(const std::string& rack) {
    return {{0.0, "ballHitBowlingPit(\"bowlingPit\")"},
            {2.0, "setPins(true)"},
            {4.5, "sweepPins()"},
            {8.0, rack},
            {8.0, "resetPlayer(0)"}};
}

}  // namespace

TEST(UnscoredLane, ClearsAfterAFirstBallAndRacksAfterASecondBallOrAStrike) {
    struct Ball {
        int pins;
        bool gutter;
        const char* rack;
        int throwAfter;
    } balls[] = {
        {7, false, "removePins()", 1},  // first ball: the standing pins stay
        {3, false, "resetPins()", 0},   // second ball: fresh rack
        {10, false, "resetPins()", 0},  // strike: fresh rack, still a first ball next
        {0, true, "removePins()", 1},   // gutter ball on a first ball: nothing fell, a second ball follows
        {0, false, "resetPins()", 0},
    };
    Lane lane;
    for (const Ball& b : balls) {
        SCOPED_TRACE(std::to_string(b.pins) + " pins");
        EXPECT_EQ(render(lane.bowl(b.pins, b.gutter)), render(reset(b.rack)));
        EXPECT_EQ(lane.flow.throwCount(), b.throwAfter);
        EXPECT_EQ(lane.flow.pinCount(), 0);
        EXPECT_TRUE(lane.flow.isClear());
    }
}

TEST(UnscoredLane, IgnoresOtherTriggersAndPitEventsWhileResetting) {
    Lane lane;
    lane.recorder.startClock();
    Hub::ballHitBowlingPit("ballSlow");
    EXPECT_TRUE(lane.flow.isClear());
    Hub::ballHitBowlingPit("bowlingPit");
    lane.engine.advance(1.0);
    Hub::ballHitBowlingPit("bowlingPit");
    lane.engine.advance(8.0);
    const auto events = HubRecorder::events(lane.recorder.take());
    EXPECT_EQ(std::count(events.begin(), events.end(), "setPins(true)"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "resetPlayer(0)"), 1);
}

TEST(UnscoredLane, RunsTheLaneCycleItIsGiven) {
    using Alleycraft::rules::LaneAction;
    Lane lane;
    lane.flow.laneCycle = {{{LaneAction::Lift, 1.0f}, {LaneAction::Sweep, 1.0f}, {LaneAction::Rack, 2.0f}}};
    EXPECT_EQ(render(lane.bowl(7)), render({{0.0, "ballHitBowlingPit(\"bowlingPit\")"},
                                            {1.0, "setPins(true)"},
                                            {2.0, "sweepPins()"},
                                            {4.0, "removePins()"},
                                            {4.0, "resetPlayer(0)"}}));
}
