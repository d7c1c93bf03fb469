// An alley in a real GL window (SDL's offscreen driver, Mesa's software renderer) whose size changes
// while it runs: the picture fills every shape of the drawable (no bars), opening its field of view
// on screens narrower than 16:9, and follows every change. Skipped only when no GL context can be made.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "game/scenes/GameContent.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
    float fieldOfView;  // degrees drawn with: 45, opened on screens narrower than 16:9
};

TEST(WindowResize, TheViewTheFitAndTheFieldOfViewFollowTheDrawable) {
    SdlOptions o;
    // The offscreen driver draws no pixel beyond the size the window was made with: start large.
    o.width = 1920;
    o.height = 1080;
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
        {1920, 1080, 45.0f},   {1280, 720, 45.0f}, {960, 640, 52.2947f},  // 3:2: as wide a view as 16:9
        {1800, 780, 45.0f},                                               // a wide phone: more of the room at the sides
        {1024, 768, 57.8224f},                                            // 4:3
        {1280, 720, 45.0f},                                               // and back
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        window->setWindowSize(s.width, s.height);
        engine.run(3);
        ASSERT_EQ(window->screenWidth(), s.width);
        ASSERT_EQ(window->screenHeight(), s.height);
        const Camera* camera = Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->viewport, (Rect{0, 0, 1, 1}));
        EXPECT_NEAR(camera->effectiveFieldOfView(), s.fieldOfView, 1e-3f);

        // The picture fills the whole drawable: the room's walls where bars were, the lit lane.
        const std::vector<std::uint8_t>& px = window->lastFrame();
        ASSERT_EQ(px.size(), static_cast<size_t>(s.width) * s.height * 4);
        auto brightness = [&](int x, int yFromBottom) {
            // The frame's rows run from the top.
            const std::uint8_t* p = &px[(static_cast<size_t>(s.height - 1 - yFromBottom) * s.width + x) * 4];
            return (p[0] + p[1] + p[2]) / 3;
        };
        // The approach's boards reach both lower corners, where bars were black.
        EXPECT_GT(brightness(s.width / 40, s.height / 40), 40) << "lower left";
        EXPECT_GT(brightness(s.width - 1 - s.width / 40, s.height / 40), 40) << "lower right";
        // The boards just in front of the ball, near the bottom of the picture.
        EXPECT_GT(brightness(s.width / 2, static_cast<int>(0.08f * s.height)), 60) << "the lane";
    }

    // Fullscreen and back (F11): the picture follows the drawable, whatever size the display gives it.
    for (const bool on : {true, false}) {
        window->setFullscreen(on);
        engine.run(3);
        SCOPED_TRACE(on ? "fullscreen" : "windowed again");
        const Camera* camera = Camera::main(engine);
        EXPECT_EQ(camera->viewport, (Rect{0, 0, 1, 1}));
        EXPECT_GE(camera->effectiveFieldOfView(), 45.0f);
        EXPECT_EQ(window->lastFrame().size(), static_cast<size_t>(window->screenWidth()) * window->screenHeight() * 4);
    }
    // Leaving fullscreen gives the window back its own size.
    EXPECT_EQ(window->screenWidth(), 1280);
    EXPECT_EQ(window->screenHeight(), 720);
}

}  // namespace

#endif
