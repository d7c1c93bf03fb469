// Frame time of the window backend on an alley, per resolution and quality level, next to the same
// window drawing nothing; start-up to the first drawn frame. Runs on whatever GL the machine has
// (Mesa's software renderer without a GPU; no display needed).
//
//   build/bench_render --benchmark_counters_tabular=true
//   XDG_CACHE_HOME=$(mktemp -d) build/bench_render --benchmark_filter=Startup   (no shader cache)
//
// Resident memory is the game's own, measured on the executable (one window per process):
//   /usr/bin/time -f %M build/alleycraft --screenshot x.png --frames 600 --alley 1 --autoplay
//
// Each frame is finished on the GPU before the next starts, so a frame's time is its whole cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/CameraResolution.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneVisuals.h"
#include "game/scenes/PinAsset.h"
#include "game/scenes/ScoreSheetAsset.h"

#if ALLEYCRAFT_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

// The alley the game plays in: the real first alley scene when the game registers one, else the
// same parts put together here (lane, rack, ball, score sheet, camera, the alley's looks).
void loadAlley(engine::Engine& e) {
    Alleycraft::registerGameContent(e);
    if (e.sceneCount() > 1) {
        // As the menu starts a solo match.
        e.loadScene(0);
        e.runFrame();
        Alleycraft::BaseGameManager::connect(true, 1, 1, 0);
        return;
    }
    e.addScene("benchAlley", [](engine::Engine& en) {
        engine::GameObject& cam = en.createObject("Main Camera");
        cam.setTag("MainCamera");
        auto& c = cam.addComponent<engine::Camera>();
        c.fieldOfView = 45.0f;
        cam.transform().setPosition({0.0f, 1.25f, -2.2f});
        cam.transform().setRotation(engine::Quat::euler(13.0f, 0.0f, 0.0f));
        cam.addComponent<Alleycraft::CameraResolution>();
        Alleycraft::LaneAsset::build(en);
        Alleycraft::PinAsset::registerTemplates(en);
        en.instantiate("Pins1");
        Alleycraft::BallAsset::create(en, nullptr, {0.15f, 0.109f, 0.3f});
        Alleycraft::buildScoreSheet(en);
        Alleycraft::dressAlley(en, 1);
    });
    e.loadScene("benchAlley");
}

std::unique_ptr<engine::SdlPlatform> openWindow(int width, int height, std::string& error) {
    engine::SdlOptions o;
    o.width = width;
    o.height = height;
    o.allowInvisible = true;
    o.audio = false;
    o.fixedFrameDelta = 1.0 / 60.0;
    return engine::SdlPlatform::create(o, error);
}

// From nothing to the first frame on screen: window, context, shaders, scene build, first draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string error;
        auto platform = openWindow(1280, 720, error);
        if (!platform) {
            state.SkipWithError(("no GL window: " + error).c_str());
            break;
        }
        engine::Engine e(*platform);
        // As the game starts on a software renderer.
        if (platform->softwareRenderer()) engine::RenderSettings::of(e).setQualityLevel(1);
        loadAlley(e);
        e.runFrame();
        platform->finishGpu();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    engine::Log::setEchoToStderr(true);
}
// First in the run and once only: nothing is cached in the process yet (textures are painted, the
// window and shaders made). Mesa keeps compiled shaders on disk; for a first start ever, point
// XDG_CACHE_HOME at an empty folder.
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Arguments: width, height, quality level (-1: the window draws nothing).
void BM_Frame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int quality = static_cast<int>(state.range(2));
    std::string error;
    auto platform = openWindow(width, height, error);
    if (!platform) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    {
        engine::Engine e(*platform);
        loadAlley(e);
        e.runFrame();  // the scene's components start
        engine::RenderSettings::of(e).setQualityLevel(quality < 0 ? 0 : quality);
        platform->setDrawScene(quality >= 0);
        // Shaders compile on first use; textures upload once.
        for (int i = 0; i < 30; ++i) e.runFrame();
        platform->finishGpu();
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            e.runFrame();
            platform->finishGpu();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    }
    engine::Log::setEchoToStderr(true);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "quality"})
    ->ArgsProduct({{1280}, {720}, {-1, 0, 1, 2}})
    ->ArgsProduct({{1920}, {1080}, {-1, 0, 1, 2}})
    // A landscape phone's screen at pixel ratios 1 and 2, as the WebAssembly page's benchmark draws it.
    ->ArgsProduct({{844}, {390}, {-1, 1}})
    ->ArgsProduct({{1688}, {780}, {-1, 1}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif
