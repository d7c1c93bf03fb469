// The player templates: turn order, the ball each carries, and what a flick does with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "game/players/BowlingStyle.h"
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

// A flick's pace in screen pixels per second on a screen of the given height, and the speed it leaves at.
struct FlickPace {
    const char* name;
    int screenHeight;
    float pixelsPerSecond;
    float launch;  // m/s after the first physics steps
};
void PrintTo(const FlickPace& c, std::ostream* os) { *os << c.name; }

class HumanLaunch : public ::testing::TestWithParam<FlickPace> {};

TEST_P(HumanLaunch, TheComfortableRangeOfFlicksSpreadsOverTheWholeRangeOfSpeeds) {
    HeadlessPlatform platform(1920 * GetParam().screenHeight / 1080, GetParam().screenHeight);
    Engine engine(platform);
    PlayerTemplates::registerTemplates(engine);
    HumanPlayer* p = engine.instantiate("HumanPlayer1", {0, 0, -0.21f})->getComponent<HumanPlayer>();
    engine.runFrame();
    const float seconds = 0.15f;
    BaseGameManager::flick({600, 100, 0}, {600, 100 + GetParam().pixelsPerSecond * seconds, 0}, seconds);
    ASSERT_TRUE(p->fired());
    engine.runFrame();
    EXPECT_NEAR(p->ball()->getComponent<RigidBody>()->velocity().length(), GetParam().launch, 0.05f);
}

// Reference pixels are those of a 1080-pixel-tall screen: on a 720-pixel window every pace counts 1.5 times.
INSTANTIATE_TEST_SUITE_P(Paces, HumanLaunch,
                         ::testing::Values(FlickPace{"SlowerThanSlowRollsAtTheFloor", 1080, 1000, 6.3f},
                                           FlickPace{"Slow", 1080, 1500, 6.3f}, FlickPace{"Normal", 1080, 3000, 7.85f},
                                           FlickPace{"Hard", 1080, 4500, 9.4f},
                                           FlickPace{"HarderThanHardRollsAtTheCeiling", 1080, 6000, 9.4f},
                                           FlickPace{"GentleMouseFlickInAWindow", 720, 1100, 6.455f},
                                           FlickPace{"NormalMouseFlickInAWindow", 720, 2000, 7.85f},
                                           FlickPace{"HardMouseFlickInAWindow", 720, 2700, 8.935f},
                                           FlickPace{"NormalThumbFlickOnAWidePhone", 1080, 2400, 7.23f}),
                         [](const auto& info) { return info.param.name; });

// The shot clock's automatic throw reads its strength (1000..5000) as a flick of that pace: its
// speeds spread over the ball's range instead of all leaving at the ceiling, with a straight
// flick's spin.
TEST(HumanAutomaticThrow, SpreadsOverTheRangeOfSpeeds) {
    float slowest = 100.0f, fastest = 0.0f;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        HeadlessPlatform platform;
        Engine engine(platform);
        engine.random().seed(seed);
        PlayerTemplates::registerTemplates(engine);
        HumanPlayer* p = engine.instantiate("HumanPlayer1", {0, 0, -0.21f})->getComponent<HumanPlayer>();
        engine.runFrame();
        p->onShotExpires();
        ASSERT_TRUE(p->fired());
        engine.runFrame();
        const float speed = p->ball()->getComponent<RigidBody>()->velocity().length();
        // Released as a straight flick of the stored style: its revs, end over end.
        EXPECT_EQ(p->ball()->spin.rpm, BowlingStyle::RPM[BowlingStyle::DEFAULT]);
        EXPECT_EQ(p->ball()->spin.rotation, 0.0f);
        EXPECT_GT(p->ball()->getComponent<RigidBody>()->angularVelocity().length(), 1.0f) << "it rolls with spin";
        EXPECT_GE(speed, 6.29f);
        EXPECT_LE(speed, 9.41f);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
    }
    EXPECT_GT(fastest - slowest, 1.5f) << "the throws differ in speed";
}

}  // namespace
