// The player templates: turn order, the ball each carries, and what a flick does with it.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Ball.h"
#include "game/lane/Constraint.h"
#include "game/lane/MaxSpeed.h"
#include "game/lane/MinSpeed.h"
#include "game/players/AIPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/PlayerTemplates.h"

using namespace engine;
using namespace Alleycraft;

namespace {

TEST(PlayerTemplates, EachHoldsOnePlayerInItsPlaceWithALimitedBall) {
    HeadlessPlatform platform;
    Engine engine(platform);
    PlayerTemplates::registerTemplates(engine);
    const std::pair<const char*, int> places[] = {
        {"HumanPlayer1", 0}, {"HumanPlayer2", 1}, {"AIPlayer0", 1}, {"AIPlayer1", 1}, {"AIPlayer2", 1}};
    for (auto [name, index] : places) {
        GameObject* o = engine.instantiate(name, {0, 0, -0.21f});
        ASSERT_NE(o, nullptr) << name;
        ASSERT_EQ(o->getComponents<BasePlayer>().size(), 1u) << name;
        EXPECT_EQ(o->getComponent<BasePlayer>()->playerIndex, index) << name;
        Ball* ball = o->getComponentInChildren<Ball>();
        ASSERT_NE(ball, nullptr) << name;
        EXPECT_NE(ball->gameObject().name().find("Ball"), std::string::npos);
        EXPECT_NE(ball->getComponent<MaxSpeed>(), nullptr);
        EXPECT_NE(ball->getComponent<MinSpeed>(), nullptr);
        EXPECT_TRUE(ball->getComponent<Constraint>()->constraintX);
        EXPECT_TRUE(ball->getComponent<RigidBody>()->isKinematic());
        engine.destroy(*o);
    }
}

TEST(PlayerTemplates, DifficultiesGrowSteadierFromEasyToHard) {
    for (int level = 1; level < PlayerTemplates::AI_DIFFICULTIES; ++level) {
        EXPECT_LT(PlayerTemplates::difficulty(level).xMax, PlayerTemplates::difficulty(level - 1).xMax);
        EXPECT_GT(PlayerTemplates::difficulty(level).minPower, PlayerTemplates::difficulty(level - 1).minPower);
    }
}

struct FlickPace {
    float pixelsPerSecond;
    float speedLo, speedHi;   // launch speed after the first physics steps, m/s
};
void PrintTo(const FlickPace& c, std::ostream* os) { *os << c.pixelsPerSecond << " px/s"; }


class HumanLaunch : public ::testing::TestWithParam<FlickPace> {};

TEST_P(HumanLaunch, GentleAndHardFlicksLeaveClearlyApartWithinTheLimits) {
    HeadlessPlatform platform;
    Engine engine(platform);
    PlayerTemplates::registerTemplates(engine);
    HumanPlayer* p = engine.instantiate("HumanPlayer1", {0, 0, -0.21f})->getComponent<HumanPlayer>();
    engine.runFrame();
    const float seconds = 0.15f;
    BaseGameManager::flick({960, 100, 0}, {960, 100 + GetParam().pixelsPerSecond * seconds, 0}, seconds);
    ASSERT_TRUE(p->fired());
    engine.runFrame();
    const float speed = p->ball()->getComponent<RigidBody>()->velocity().length();
    EXPECT_GE(speed, GetParam().speedLo);
    EXPECT_LE(speed, GetParam().speedHi);
}

INSTANTIATE_TEST_SUITE_P(Paces, HumanLaunch,
                         ::testing::Values(FlickPace{1500, 7.99f, 8.01f},      // slower than the floor: raised to it
                                           FlickPace{3400, 8.3f, 8.7f},        // gentle
                                           FlickPace{4000, 9.8f, 10.2f},
                                           FlickPace{6000, 10.99f, 11.01f}),   // hard: held at the ceiling
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.pixelsPerSecond)); });

}  // namespace
