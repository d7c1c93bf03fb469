// The computer on an oiled lane: its first ball is a hook planned into the pocket, its spare ball a
// straight one at the front of what stands, and its real balls get there as planned.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/lane/BallTrack.h"
#include "game/lane/OilPattern.h"
#include "game/lane/Pin.h"
#include "game/players/AIPlayer.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/PinAsset.h"
#include "game/scenes/PlayerTemplates.h"

using namespace Alleycraft;

namespace {

struct Lane {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    AIPlayer* ai = nullptr;
    explicit Lane(int difficulty) {
        LaneAsset::build(engine);
        PinAsset::registerTemplates(engine);
        PlayerTemplates::registerTemplates(engine);
        ai =
            engine.instantiate("AIPlayer" + std::to_string(difficulty), {0.0f, 0.0f, -0.21f})->getComponent<AIPlayer>();
        engine.instantiate("Pins1");
        engine.runFrame();
    }
    void clearAllBut(std::initializer_list<int> standing) {
        for (Pin* p : engine.findObjectsOfType<Pin>()) {
            const int n = std::stoi(p->gameObject().name().substr(3));
            if (std::find(standing.begin(), standing.end(), n) == standing.end()) {
                const engine::Vec3 at = p->transform().position();
                p->transform().setPosition({at.x, at.y, 5000.0f});  // as the setter clears them
            }
        }
    }
};

}  // namespace

TEST(AIBowling, TheFirstBallIsAHookPlannedIntoThePocketAtEveryDifficulty) {
    for (int d = 0; d < PlayerTemplates::AI_DIFFICULTIES; ++d) {
        Lane lane(d);
        const AIPlayer::Plan p = lane.ai->plan(false);
        EXPECT_NEAR(p.target, 17.5f, 1e-6f) << d;
        EXPECT_GT(p.spin.rpm, 0.0f) << d;
        EXPECT_GT(p.spin.rotation, 20.0f) << d;
        EXPECT_LT(p.angle, 0.0f) << d;  // out towards the lower boards first, then back
    }
}

TEST(AIBowling, ASpareBallAimsStraightAtTheFrontOfWhatStands) {
    const struct {
        std::initializer_list<int> standing;
        int aimedAt;  // the pin whose board it aims at
    } cases[] = {{{10}, 10}, {{7}, 7}, {{6, 10}, 6}, {{2, 4, 5, 8}, 2}};
    for (const auto& c : cases) {
        Lane lane(1);
        lane.clearAllBut(c.standing);
        const AIPlayer::Plan p = lane.ai->plan(true);
        EXPECT_NEAR(p.target, OilPattern::boardOf(LaneDimensions::pinSpot(c.aimedAt).x), 0.05f) << c.aimedAt;
        EXPECT_EQ(p.spin.rotation, 0.0f) << c.aimedAt;
        EXPECT_LE((p.board - 20.0f) * (p.target - 20.0f), 0.0f) << c.aimedAt;  // from across the lane
    }
}

TEST(AIBowling, TheHardestComputersBallsArriveInThePocket) {
    int inPocket = 0, balls = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Lane lane(2);
        lane.engine.random().seed(static_cast<std::uint64_t>(seed));
        lane.ai->onPlayerTurn(1);
        lane.engine.advance(5.0);
        const Ball* ball = lane.ai->ball();
        ASSERT_TRUE(ball->fired());
        const TrackMark entry = BallTrack::arrival(ball->track(), LaneDimensions::HEAD_PIN_Z);
        ++balls;
        inPocket += entry.found && std::fabs(entry.board - 17.5f) < 2.5f && entry.heading > 4.0f;
    }
    EXPECT_GE(inPocket, 5) << "of " << balls;
}
