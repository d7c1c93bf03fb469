// A whole solo match through autoplay, headless, with the real physics step. Goal: at least 250
// times faster than the game time it covers. The counter "speedup" is game seconds per real second.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/scenes/GameContent.h"

static void BM_SoloAutoplayMatch(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    double gameSeconds = 0.0, realSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.random().seed(7);
        Alleycraft::registerGameContent(engine);
        app::AutoplaySetup setup;
        setup.botSeed = 7;
        const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!report.finished) state.SkipWithError(report.failure.c_str());
        gameSeconds += report.gameSeconds;
        benchmark::DoNotOptimize(report.players.data());
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
    state.counters["speedup"] = benchmark::Counter(gameSeconds / realSeconds);
}
BENCHMARK(BM_SoloAutoplayMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
