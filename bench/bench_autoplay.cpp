// A whole solo match through autoplay, headless, with the real physics step. Goal: at least 250
// times faster than the game time it covers. The counter "speedup" is game seconds per real second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/LaneFlow.h"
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

// A match against the computer (medium) on the "Quick" pace, five seeds: the game time it takes, the
// mean and the longest. Goal: under 4 minutes with a player who aims every ball (arg 1), and well
// under with one who flicks as soon as the ball is ready (arg 0).
static void BM_QuickMatchAgainstTheComputer(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    double total = 0.0, longest = 0.0;
    int matches = 0;
    for (auto _ : state)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            engine::HeadlessPlatform platform;
            engine::Engine engine(platform);
            engine.random().seed(seed);
            Alleycraft::registerGameContent(engine);
            engine.settings().setInt(Alleycraft::LaneFlow::PACE_KEY, 1);
            app::AutoplaySetup setup;
            setup.opponent = 1;
            setup.difficulty = 1;
            setup.botSeed = seed;
            setup.aim = state.range(0) != 0;
            const app::AutoplayReport report = app::runAutoplay(engine, platform, setup);
            if (!report.finished) state.SkipWithError(report.failure.c_str());
            total += report.gameSeconds;
            longest = std::max(longest, report.gameSeconds);
            ++matches;
        }
    state.counters["game_s"] = benchmark::Counter(total / matches);
    state.counters["longest_s"] = benchmark::Counter(longest);
}
BENCHMARK(BM_QuickMatchAgainstTheComputer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
