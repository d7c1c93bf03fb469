// The OpenGL renderer with a real context (Mesa's software renderer, no display needed): viewports
// and the black bars, lit surfaces, quality-level features, canvases, PNG capture, odd window
// sizes, and shaders that also compile as OpenGL ES 3.0. Skipped only when no GL context exists.

#if ALLEYCRAFT_HAVE_SDL

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/GlObjects.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/GlShaders.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 2400x1080 screen at a tenth of the size.
constexpr int W = 240, H = 108;

struct Pixel {
    int r, g, b;
    int brightness() const { return (r + g + b) / 3; }
};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlOptions o;
        o.width = W;
        o.height = H;
        o.allowInvisible = true;
        o.audio = false;
        o.fixedFrameDelta = 1.0 / 60.0;
        std::string error;
        platform = SdlPlatform::create(o, error);
        if (!platform) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        engine = std::make_unique<Engine>(*platform);
    }
    void TearDown() override {
        engine.reset();
        platform.reset();
    }

    Camera& camera(Rect viewport) {
        GameObject& o = engine->createObject("Camera");
        auto& c = o.addComponent<Camera>();
        c.viewport = viewport;
        c.backgroundColor = {0.3f, 0.3f, 0.3f, 1};
        return c;
    }
    GameObject& box(Vec3 position, Vec3 size, Color color) {
        GameObject& o = engine->createObject("Box");
        auto mat = std::make_shared<Material>();
        mat->color = color;
        o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(meshes::box(size)), mat);
        o.transform().setPosition(position);
        return o;
    }
    Light& sun() {
        GameObject& o = engine->createObject("Sun");
        o.transform().setRotation(Quat::lookRotation({0.2f, -0.3f, 1.0f}));
        return o.addComponent<Light>();
    }
    // The frame just drawn: (x, y) with y counted from the top row.
    Pixel at(int x, int y) const {
        const auto& f = platform->lastFrame();
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(platform->screenWidth()) + static_cast<size_t>(x)) * 4;
        return {f[i], f[i + 1], f[i + 2]};
    }
    void draw(int frames = 1) {
        platform->setKeepLastFrame(true);
        engine->runFrames(frames);
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
};

TEST_F(GlRendererTest, BarsOutsideTheViewportAreBlackAndTheLitSceneFillsIt) {
    camera({0.1f, 0.0f, 0.8f, 1.0f});  // the 16:9 picture on a 2400x1080 screen
    box({0, 0, 3}, {20, 20, 0.1f}, {1, 1, 1, 1});
    sun().intensity = 1.2f;
    draw();
    for (int y : {2, H / 2, H - 3}) {
        EXPECT_EQ(at(3, y).brightness(), 0) << "left bar, row " << y;
        EXPECT_EQ(at(W - 4, y).brightness(), 0) << "right bar, row " << y;
        EXPECT_GT(at(W / 2, y).brightness(), 120) << "lit wall, row " << y;
    }
    EXPECT_GT(at(26, H / 2).brightness(), 120);  // just inside the viewport
    EXPECT_EQ(at(22, H / 2).brightness(), 0);    // just outside it
}

TEST_F(GlRendererTest, ASurfaceFacingTheLightIsBrighterThanOneFacingAway) {
    camera({0, 0, 1, 1});
    // Two slabs side by side, one turned to face the light and one turned away.
    GameObject& toward = box({-1.2f, 0, 4}, {2, 2, 0.1f}, {0.8f, 0.8f, 0.8f, 1});
    GameObject& away = box({1.2f, 0, 4}, {2, 2, 0.1f}, {0.8f, 0.8f, 0.8f, 1});
    toward.transform().setRotation(Quat::angleAxis(35.0f, Vec3::up()));
    away.transform().setRotation(Quat::angleAxis(-35.0f, Vec3::up()));
    GameObject& s = engine->createObject("Sun");
    s.addComponent<Light>();
    s.transform().setRotation(Quat::lookRotation({1.0f, 0.0f, 1.0f}));  // shining from the left
    draw();
    EXPECT_GT(at(W / 2 - 40, H / 2).brightness(), at(W / 2 + 40, H / 2).brightness() + 20);
}

struct QualityCase {
    int level;
    bool bloomOn;
    bool shadows, bloom;
};

class QualityFeatures : public GlRendererTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityFeatures, ShadowsAndBloomFollowTheLevel) {
    const QualityCase& c = GetParam();
    Camera& cam = camera({0, 0, 1, 1});
    cam.gameObject().addComponent<FastBloom>().setEnabled(c.bloomOn);
    box({0, 0, 3}, {1, 1, 1}, {1, 1, 1, 1});
    sun().shadows = true;
    RenderSettings::of(*engine).setQualityLevel(c.level);
    draw();
    EXPECT_EQ(platform->renderer().stats().shadows, c.shadows);
    EXPECT_EQ(platform->renderer().stats().bloom, c.bloom);
    EXPECT_GT(at(W / 2, H / 2).brightness(), 60);  // the box is there whatever the path
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityFeatures,
                         ::testing::Values(QualityCase{0, true, false, false}, QualityCase{1, true, false, false},
                                           QualityCase{2, true, true, true}, QualityCase{2, false, true, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.bloomOn ? "Bloom" : "NoBloom");
                         });

// A canvas child filling `rect` (canvas units, 1920x1080 reference) with `fill`.
GameObject& panel(GameObject& canvas, Rect rect, Color fill) {
    GameObject& o = canvas.createChild("Panel");
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {rect.x, rect.y};
    rt.sizeDelta = {rect.width, rect.height};
    o.addComponent<ui::Image>(fill);
    return o;
}

TEST_F(GlRendererTest, CanvasesDrawBySortingOrderWithGroupAlpha) {
    camera({0, 0, 1, 1}).backgroundColor = {0, 0, 0, 1};
    GameObject& top = engine->createObject("Top");
    top.addComponent<ui::Canvas>().sortingOrder = 5;
    top.addComponent<ui::RectTransform>();
    GameObject& bottom = engine->createObject("Bottom");
    bottom.addComponent<ui::Canvas>().sortingOrder = 1;
    bottom.addComponent<ui::RectTransform>();
    // Created first but sorted on top: blue over red in the middle.
    panel(top, {760, 340, 400, 400}, {0, 0, 1, 1});
    panel(bottom, {0, 0, 1920, 1080}, {1, 0, 0, 1});
    // A hidden group: its green never shows.
    GameObject& hidden = panel(bottom, {0, 0, 300, 1080}, {0, 1, 0, 1});
    hidden.addComponent<ui::CanvasGroup>().alpha = 0.0f;
    draw();
    const Pixel middle = at(W / 2, H / 2), corner = at(5, H / 2);
    EXPECT_GT(middle.b, 200);
    EXPECT_LT(middle.r, 30);
    EXPECT_GT(corner.r, 200);
    EXPECT_LT(corner.g, 30);
}

TEST_F(GlRendererTest, TextIsDrawnInItsRect) {
    camera({0, 0, 1, 1}).backgroundColor = {0, 0, 0, 1};
    GameObject& canvas = engine->createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>();
    GameObject& label = canvas.createChild("Label");
    auto& rt = label.addComponent<ui::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& text = label.addComponent<ui::Text>("MM", 300.0f, ui::TextAlign::MiddleCenter);
    text.color = {1, 1, 1, 1};
    draw();
    int lit = 0, litOutside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inMiddle = x > W / 4 && x < 3 * W / 4;
            if (at(x, y).brightness() > 128) (inMiddle ? lit : litOutside)++;
        }
    EXPECT_GT(lit, 200) << "the letters cover part of the middle";
    EXPECT_EQ(litOutside, 0) << "centred text stays in the middle";
}

// A chart's line: joined segments of a real width with smooth edges, no row of dots. Each column crossed
// by one segment holds the line's width (over the slope's cosine) of coverage, centred on the true line,
// and the bend between two segments is closed.
TEST_F(GlRendererTest, APolylineIsSmoothSegmentsOfItsWidthJoinedAtEachPoint) {
    camera({0, 0, 1, 1}).backgroundColor = {0, 0, 0, 1};
    GameObject& canvasObject = engine->createObject("Canvas");
    const auto& canvas = canvasObject.addComponent<ui::Canvas>();
    canvasObject.addComponent<ui::RectTransform>();
    GameObject& chart = canvasObject.createChild("Chart");
    auto& rt = chart.addComponent<ui::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& line = chart.addComponent<ui::Polyline>();
    const float widthPx = 4.0f;
    line.width = widthPx / canvas.scaleFactor(W, H);
    line.points = {{0.05f, 0.2f}, {0.6f, 0.8f}, {0.95f, 0.3f}};
    line.color = {1, 1, 1, 1};
    draw();
    // In pixels from the lower left corner; the first segment.
    const float x0 = 0.05f * W, y0 = 0.2f * H, x1 = 0.6f * W, y1 = 0.8f * H;
    const float slope = (y1 - y0) / (x1 - x0);
    for (int x = static_cast<int>(x0) + 8; x < static_cast<int>(x1) - 8; ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        float coverage = 0.0f, moment = 0.0f;
        for (int row = 0; row < H; ++row) {
            const float c = static_cast<float>(at(x, row).brightness()) / 255.0f;
            const float y = static_cast<float>(H - row) - 0.5f;
            coverage += c;
            moment += c * y;
        }
        EXPECT_NEAR(coverage, widthPx * std::sqrt(1.0f + slope * slope), 0.3f);
        ASSERT_GT(coverage, 0.0f);
        EXPECT_NEAR(moment / coverage, y0 + (static_cast<float>(x) + 0.5f - x0) * slope, 0.25f);
    }
    // The bend's point is covered, and its outer corner rounded shut rather than left notched.
    EXPECT_GT(at(static_cast<int>(x1), H - static_cast<int>(y1)).brightness(), 240);
    EXPECT_GT(at(static_cast<int>(x1), H - static_cast<int>(y1) - 2).brightness(), 100);
}

TEST_F(GlRendererTest, CaptureWritesAPngOfTheFrameSize) {
    camera({0, 0, 1, 1});
    const auto file = std::filesystem::temp_directory_path() / "alleycraft-gl-capture.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(platform->captureScreenshot(file));
    engine->runFrame();
    EXPECT_EQ(platform->failedCaptures(), 0);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // The header's width and height, big-endian.
    EXPECT_EQ((head[18] << 8) | head[19], W);
    EXPECT_EQ((head[22] << 8) | head[23], H);
    std::filesystem::remove(file);
}

TEST_F(GlRendererTest, ASliverOfAWindowKeepsRunningAndDrawsRightWhenRestored) {
    camera({0, 0, 1, 1});
    box({0, 0, 3}, {20, 20, 0.1f}, {1, 1, 1, 1});
    sun();
    platform->setWindowSize(W, 1);
    draw(3);
    platform->setWindowSize(W, H);
    draw();
    ASSERT_EQ(platform->screenWidth(), W);
    ASSERT_EQ(platform->screenHeight(), H);
    EXPECT_GT(at(W / 2, H / 2).brightness(), 120);
    EXPECT_GT(at(2, 2).brightness(), 120);
}

TEST_F(GlRendererTest, WhatIsReadiedAheadOfItsFirstDrawIsKeptWhileUnused) {
    Texture readied(8, 8), drawnOnce(8, 8);
    platform->prepareShaders(2);
    platform->prepareText(40.0f);
    platform->prepareTexture(readied);
    const unsigned kept = platform->renderer().textureFor(readied);
    const unsigned dropped = platform->renderer().textureFor(drawnOnce);  // cached like a draw would
    camera({0, 0, 1, 1});
    draw(400);  // longer than an unused texture is held
    EXPECT_TRUE(glIsTexture(kept));
    EXPECT_FALSE(glIsTexture(dropped));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlShaders, CompileAsOpenGlEs300) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("DISPLAY") ? "x11,offscreen" : "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    }
    // The renderer's own compile step, on ES sources: the error text, empty when it compiled.
    auto compiles = [](GLenum type, const std::string& source) {
        std::string error;
        if (const GLuint s = gl::compileShader(type, source, error)) glDeleteShader(s);
        return error;
    };
    const auto es = glsl::Dialect::Es300;
    const char* variants[] = {"", "#define SHADOWS 1\n", "#define FOG 1\n", "#define SHADOWS 1\n#define FOG 1\n"};
    for (const char* d : variants) {
        EXPECT_EQ(compiles(GL_VERTEX_SHADER, glsl::withHeader(glsl::LIT_VERTEX, es, d)), "") << d;
        EXPECT_EQ(compiles(GL_FRAGMENT_SHADER, glsl::withHeader(glsl::LIT_FRAGMENT, es, d)), "") << d;
    }
    const std::pair<const char*, const char*> programs[] = {{glsl::DEPTH_VERTEX, glsl::DEPTH_FRAGMENT},
                                                            {glsl::FULLSCREEN_VERTEX, glsl::BRIGHT_FRAGMENT},
                                                            {glsl::FULLSCREEN_VERTEX, glsl::BLUR_FRAGMENT},
                                                            {glsl::FULLSCREEN_VERTEX, glsl::COMPOSITE_FRAGMENT},
                                                            {glsl::UI_VERTEX, glsl::UI_FRAGMENT}};
    for (const auto& [vs, fs] : programs) {
        EXPECT_EQ(compiles(GL_VERTEX_SHADER, glsl::withHeader(vs, es)), "");
        EXPECT_EQ(compiles(GL_FRAGMENT_SHADER, glsl::withHeader(fs, es)), "");
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace

#endif
