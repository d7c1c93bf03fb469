// The alley's looks on the real alley scenes: every moving part gets its mesh as it appears, each
// player's ball its own colour, the camera its bloom and quality switch, and the device settings
// exist once however often an alley is loaded.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/MyQualitySettings.h"
#include "game/camera/RotateDevice.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/lane/PinSetter.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/LaneVisuals.h"

using namespace engine;
using namespace Alleycraft;

namespace {

class AlleyLooks : public ::testing::Test {
protected:
    // Alley `alley` with two humans, as the menu would start it.
    void load(int alley) {
        engine.settings().setInt("HumansToSpawn", 2);
        engine.settings().setInt("AisToSpawn", 0);
        engine.loadScene(alley);
        engine.runFrames(3);
    }
    HeadlessPlatform platform;
    Engine engine{platform};
    void SetUp() override { registerGameContent(engine); }
};

TEST_F(AlleyLooks, PinsBallsMarkersAndTheSetterAreDressed) {
    load(1);
    const auto pins = engine.findObjectsOfType<Pin>();
    ASSERT_EQ(pins.size(), 10u);
    for (const Pin* pin : pins) {
        const auto* r = pin->getComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // The pin's object sits at its crown; the mesh stands on the deck below it.
        EXPECT_FLOAT_EQ(r->offset.y, -LaneLayout{}.pinHeight);
    }
    const auto balls = engine.findObjectsOfType<Ball>();
    ASSERT_FALSE(balls.empty());
    for (const Ball* ball : balls) {
        EXPECT_NE(ball->getComponent<MeshRenderer>(), nullptr);
        ASSERT_NE(ball->pointerGO, nullptr);
        EXPECT_NE(ball->pointerGO->getComponent<MeshRenderer>(), nullptr);
    }
    const PinSetter* setter = engine.findObjectOfType<PinSetter>();
    ASSERT_NE(setter, nullptr);
    EXPECT_NE(setter->assembly->getComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(setter->sweeper->getComponent<MeshRenderer>(), nullptr);
}

TEST_F(AlleyLooks, EachPlayersBallHasItsOwnColour) {
    load(1);
    // The second player's ball waits inactive until its turn: it is dressed when it shows.
    auto colourInPlay = [this] {
        const std::vector<Ball*> balls = engine.findObjectsOfType<Ball>();
        const MeshRenderer* r = balls.size() == 1 ? balls[0]->getComponent<MeshRenderer>() : nullptr;
        return r ? r->material->color : Color{0, 0, 0, 0};
    };
    const Color first = colourInPlay();
    BaseGameManager::playersTurn(1);
    engine.runFrame();
    const Color second = colourInPlay();
    EXPECT_EQ(first, ballColor(0));
    EXPECT_EQ(second, ballColor(1));
    EXPECT_NE(first, second);
}

TEST_F(AlleyLooks, TheCameraGetsBloomAndTheQualitySwitch) {
    load(2);
    const Camera* camera = Camera::main(engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->getComponent<FastBloom>(), nullptr);
    EXPECT_NE(camera->getComponent<MyQualitySettings>(), nullptr);
    // The quality switch applies the level on its first frame: fog at the default level.
    EXPECT_TRUE(RenderSettings::of(engine).fog);
}

TEST_F(AlleyLooks, TheDeviceSettingsExistOnceAcrossLoads) {
    load(1);
    load(2);
    load(1);
    EXPECT_EQ(engine.findObjectsOfType<RotateDevice>().size(), 1u);
}

TEST_F(AlleyLooks, AlleysDifferInTheirLights) {
    auto keyLight = [this] {
        for (const Light* l : engine.findObjectsOfType<Light>())
            if (l->type == LightType::Directional) return l->color;
        return Color{};
    };
    load(1);
    const Color first = keyLight();
    load(2);
    EXPECT_NE(first, keyLight());
    EXPECT_STRNE(alleyLook(1).name, alleyLook(2).name);
}

}  // namespace
