// The alley scenes as the game registers them: their parts, the camera rig, and a match start.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "game/camera/FollowCamera.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/players/FlickScript.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scoring/Scoreboard.h"
#include "game/setup/ConnectManager.h"
#include "game/setup/NetworkSpawnPlayer.h"
#include "game/ui/ThrowHint.h"

using namespace engine;
using namespace Alleycraft;

namespace {

class AlleyScene : public ::testing::TestWithParam<int> {};

TEST_P(AlleyScene, HoldsTheMatchAndFramesTheWaitingBallLookingDownTheLane) {
    HeadlessPlatform platform;
    Engine engine(platform);
    registerGameContent(engine);
    ASSERT_EQ(engine.sceneIndex("mainMenu"), 0);
    engine.settings().setInt("HumansToSpawn", 1);
    engine.settings().setInt("AisToSpawn", 1);
    engine.loadScene(GetParam());
    engine.advance(2.0);
    for (auto count :
         {engine.findObjectsOfType<GameScript>().size(), engine.findObjectsOfType<Scoreboard>().size(),
          engine.findObjectsOfType<FlickScript>().size(), engine.findObjectsOfType<NetworkSpawnPlayer>().size(),
          engine.findObjectsOfType<FollowCamera>().size()})
        EXPECT_EQ(count, 1u);
    EXPECT_EQ(engine.findObjectOfType<GameScript>()->nomPlayers, 2);
    EXPECT_EQ(engine.findObjectsOfType<Pin>().size(), 10u);

    // The camera is the follow target's child, behind and above the ball, looking down the lane.
    const Camera* camera = Camera::main(engine);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->transform().parent(), nullptr);
    EXPECT_NE(camera->transform().parent()->gameObject().getComponent<FollowCamera>(), nullptr);
    EXPECT_GT(camera->transform().forward().z, 0.95f);
    const Ball* ball = engine.findObjectOfType<HumanPlayer>()->ball();
    for (Vec3 world : {ball->transform().position(), Vec3{0, 0, 18.29f}}) {
        const Vec3 v = camera->worldToViewportPoint(world);
        EXPECT_GT(v.z, 0.0f);
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        EXPECT_LT(v.y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(BuildNumbers, AlleyScene, ::testing::Values(1, 2));

TEST(MainMenuScene, HoldsTheSwitchedOffManagerThatItsEnablerSwitchesOn) {
    HeadlessPlatform platform;
    Engine engine(platform);
    registerGameContent(engine);
    engine.loadScene("mainMenu");
    EXPECT_EQ(engine.findObjectOfType<ConnectManager>(), nullptr);
    engine.runFrame();
    EXPECT_NE(engine.findObjectOfType<ConnectManager>(), nullptr);
}

}  // namespace

TEST(PracticeLane, ARefusedFlickSaysWhyThereToo) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    Alleycraft::registerGameContent(engine);
    engine.loadScene(Alleycraft::PRACTICE_SCENE);
    engine.advance(0.5);
    const Alleycraft::ThrowHint* hint = engine.findObjectOfType<Alleycraft::ThrowHint>();
    ASSERT_NE(hint, nullptr);
    struct Case {
        engine::Vec3 end;
        float seconds;
        const char* says;
    } cases[] = {{{900, 800, 0}, 0.8f, "Flick faster"}, {{900, 200, 0}, 0.2f, "Flick up the lane"}};
    for (const Case& c : cases) {
        Alleycraft::BaseGameManager::flick({900, 500, 0}, c.end, c.seconds);
        EXPECT_EQ(hint->shown(), c.says);
    }
}
