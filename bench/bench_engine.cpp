// One engine frame over 1,000 objects with a trivial update, headless (no physics subsystem).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void update() override { angle += 0.5f; }
};

struct Idle : engine::Component {};

void BM_FrameOver1000Objects(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    for (int i = 0; i < 1000; ++i) e.createObject("o").addComponent<Spinner>();
    // Objects without per-frame hooks must cost nothing per frame.
    for (int i = 0; i < 1000; ++i) e.createObject("idle").addComponent<Idle>();
    e.runFrame();
    for (auto _ : state) e.runFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOver1000Objects);

}  // namespace
