// A live window whose picture would not change presents nothing new: a ball waiting for its throw, a
// paused match or the menu must not redraw the whole scene every frame. Any change to what is drawn
// (a pose up the parent chain, a material, a canvas text or colour, a capture) is drawn at once.

#if ALLEYCRAFT_HAVE_SDL

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TEST(IdleWindow, RedrawsOnlyWhenWhatIsDrawnChanges) {
    SdlOptions o;
    o.width = 160;
    o.height = 90;
    o.allowInvisible = true;
    o.audio = false;
    o.idleRedrawSeconds = 1e6;  // no safety redraw within the test
    std::string error;
    auto platform = SdlPlatform::create(o, error);
    if (!platform) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    Engine engine(*platform);

    engine.createObject("Camera").addComponent<Camera>();
    engine.createObject("Sun").addComponent<Light>();
    GameObject& holder = engine.createObject("Holder");
    GameObject& box = engine.createObject("Box");
    box.transform().setParent(&holder.transform());
    box.transform().setPosition({0, 0, 3});
    auto material = std::make_shared<Material>();
    box.addComponent<MeshRenderer>(std::make_shared<const Mesh>(meshes::box({1, 1, 1})), material);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    GameObject& label = engine.createObject("Label");
    label.transform().setParent(&canvas.transform());
    label.addComponent<ui::RectTransform>();
    auto& text = label.addComponent<ui::Text>("Frame 1 throw 1");
    auto& panel = label.addComponent<ui::Image>();

    engine.runFrames(2);
    const long long settled = platform->presentedFrames();
    EXPECT_GE(settled, 1);
    engine.runFrames(5);
    EXPECT_EQ(platform->presentedFrames(), settled) << "an unchanged picture is not drawn again";

    const std::function<void()> changes[] = {
        [&] {
            holder.transform().setLocalPosition({0.01f, 0, 0});
        },  // a parent moves the child
        [&] {
            box.transform().setLocalScale({1, 2, 1});
        },
        [&] {
            material->color = {1, 0, 0, 1};
        },
        [&] { text.text = "Frame 1 throw 2"; },
        [&] {
            panel.color = {0, 0, 1, 0.5f};
        },
        [&] { label.setActive(false); },
        [&] { RenderSettings::of(engine).fog = true; },
        [&] { platform->captureScreenshot(::testing::TempDir() + "idle-window.png"); },
    };
    long long expected = settled;
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        engine.runFrames(3);
        EXPECT_EQ(platform->presentedFrames(), ++expected) << "change " << i << " is drawn once";
    }
    EXPECT_EQ(platform->failedCaptures(), 0);
}

}  // namespace

#endif  // ALLEYCRAFT_HAVE_SDL
