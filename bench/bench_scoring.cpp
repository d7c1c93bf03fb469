// Score display costs: one scored ball on the real sheet (file, class, announce, redraw ten totals),
// a full-game total recomputation, and a frame of the tween service with many running tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/PlayerScore.h"

namespace {

using Hub = Alleycraft::BaseGameManager;

// The tenth frame's third ball: the worst case, ten totals and 21 marks redrawn.
void BM_ScoreboardBallOnTheSheet(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    Alleycraft::buildScoreSheet(e);
    e.runFrame();
    for (int f = 0; f < 9; ++f) Hub::setScore(f, 1, 10, false, 0);
    Hub::setScore(9, 1, 10, false, 0);
    Hub::setScore(9, 2, 10, false, 0);
    for (auto _ : state) Hub::setScore(9, 3, 10, false, 0);
    engine::Log::setEchoToStderr(true);
}
BENCHMARK(BM_ScoreboardBallOnTheSheet);

void BM_PlayerScoreTotalOfAFullGame(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    auto& keeper = e.createObject("Keeper").addComponent<Alleycraft::PlayerScore>();
    for (int f = 0; f < 9; ++f) {
        keeper.addScore(7, f);
        keeper.addScore(3, f);
    }
    for (int pins : {10, 10, 10}) keeper.addScore(pins, 9);
    for (auto _ : state) benchmark::DoNotOptimize(keeper.getScoreForFrame(9));
}
BENCHMARK(BM_PlayerScoreTotalOfAFullGame);

// One frame with `n` alpha tweens running (each restarted when it ends, so the count holds).
void BM_TweenFrame(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    auto& service = engine::ui::tweens(e);
    std::vector<engine::ui::CanvasGroup*> groups;
    for (int i = 0; i < state.range(0); ++i)
        groups.push_back(&e.createObject("g").addComponent<engine::ui::CanvasGroup>());
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* g : groups)
            if (!service.isTweening(*g))
                service.fadeAlpha(*g, g->alpha > 0.5f ? 0.0f : 1.0f, 1.0f, engine::ui::Ease::InOutQuint);
        state.ResumeTiming();
        e.runFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100);

}  // namespace
