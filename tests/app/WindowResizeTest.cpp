// An alley in a real GL window (SDL's offscreen driver, Mesa's software renderer) whose size changes
// while it runs: the view, the 16:9 fit with its black bars and the field of view follow every
// change of the drawable. Skipped only when no GL context can be made.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraResolution.h"
#include "game/scenes/GameContent.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
    Rect viewport;
    float fieldOfView;  // degrees: 45 on 16:9 (and kept on other ratios), 50 on 3:2
};

TEST(WindowResize, TheViewTheFitAndTheFieldOfViewFollowTheDrawable) {
    SdlOptions o;
    o.width = 1280;
    o.height = 720;
    o.allowInvisible = true;
    o.audio = false;
    o.msaaSamples = 0;
    o.fixedFrameDelta = 1.0 / 60.0;
    std::string error;
    std::unique_ptr<SdlPlatform> window = SdlPlatform::create(o, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    window->setKeepLastFrame(true);
    Engine engine(*window);
    Alleycraft::registerGameContent(engine);
    engine.settings().setInt("HumansToSpawn", 1);
    engine.settings().setInt("AisToSpawn", 0);
    engine.loadScene(1);
    engine.run(5);

    const Size sizes[] = {
        {1280, 720, {0, 0, 1, 1}, 45.0f},
        {960, 640, {0, 0.078125f, 1, 0.84375f}, 50.0f},  // 3:2: bars above and below
        {2400, 1080, {0.1f, 0, 0.8f, 1}, 45.0f},         // wider: bars at the sides
        {1024, 768, {0, 0.125f, 1, 0.75f}, 45.0f},       // exactly 4:3: the scene's own view
        {1280, 720, {0, 0, 1, 1}, 45.0f},                // and back
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        window->setWindowSize(s.width, s.height);
        engine.run(3);
        ASSERT_EQ(window->screenWidth(), s.width);
        ASSERT_EQ(window->screenHeight(), s.height);
        const Camera* camera = Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->viewport.x, s.viewport.x, 1e-4f);
        EXPECT_NEAR(camera->viewport.y, s.viewport.y, 1e-4f);
        EXPECT_NEAR(camera->viewport.width, s.viewport.width, 1e-4f);
        EXPECT_NEAR(camera->viewport.height, s.viewport.height, 1e-4f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, s.fieldOfView);

        // The frame fills the whole drawable: black outside the fitted picture, the lit lane inside.
        const std::vector<std::uint8_t>& px = window->lastFrame();
        ASSERT_EQ(px.size(), static_cast<size_t>(s.width) * s.height * 4);
        auto brightness = [&](int x, int yFromBottom) {
            // The frame's rows run from the top.
            const std::uint8_t* p = &px[(static_cast<size_t>(s.height - 1 - yFromBottom) * s.width + x) * 4];
            return (p[0] + p[1] + p[2]) / 3;
        };
        const int barX = static_cast<int>(s.viewport.x * s.width), barY = static_cast<int>(s.viewport.y * s.height);
        if (barX > 2) {
            EXPECT_LT(brightness(barX / 2, s.height / 2), 8) << "side bar";
        }
        if (barY > 2) {
            EXPECT_LT(brightness(s.width / 2, barY / 2), 8) << "lower bar";
        }
        // The boards just in front of the ball, near the bottom of the picture.
        EXPECT_GT(brightness(s.width / 2, barY + static_cast<int>(0.08f * s.viewport.height * s.height)), 60)
            << "the lane inside the picture";
    }

    // Fullscreen and back (F11): the fit follows the drawable, whatever size the display gives it.
    for (const bool on : {true, false}) {
        window->setFullscreen(on);
        engine.run(3);
        SCOPED_TRACE(on ? "fullscreen" : "windowed again");
        const Camera* camera = Camera::main(engine);
        const Rect fit =
            Alleycraft::CameraResolution::fitViewport({0, 0, 1, 1}, window->screenWidth(), window->screenHeight());
        EXPECT_NEAR(camera->viewport.width, fit.width, 1e-4f);
        EXPECT_NEAR(camera->viewport.height, fit.height, 1e-4f);
        EXPECT_EQ(window->lastFrame().size(), static_cast<size_t>(window->screenWidth()) * window->screenHeight() * 4);
    }
    // Leaving fullscreen gives the window back its own size.
    EXPECT_EQ(window->screenWidth(), 1280);
    EXPECT_EQ(window->screenHeight(), 720);
}

}  // namespace

#endif
