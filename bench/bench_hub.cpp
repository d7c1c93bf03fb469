// Event hub: cost of a raise with 0, 1 and 8 subscribers, with the trace on, and of a
// subscribe + unsubscribe pair. Goal: a raise allocates nothing and reaches one subscriber within
// 50 ns. The "allocs" counter is operator new calls per iteration of the timed loop.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/core/BaseGameManager.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacement of the global operator new. All out of line, so that GCC's mismatched
// new/delete check does not pair malloc with delete at inlined call sites.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Hub = Alleycraft::BaseGameManager;

struct Receiver {
    long long total = 0;
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
        total += frameIndex + throwIndex + score + gutterBall + playerIndex;
    }
};

// Times `body` and reports operator new calls per iteration inside the timed loop.
template <class Body>
void timed(benchmark::State& state, Body body) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) body();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before),
                           benchmark::Counter::kAvgIterations);
}

void BM_Raise(benchmark::State& state) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    for (Receiver& r : receivers) Hub::subscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
    int pins = 0;
    timed(state, [&] {
        Hub::setScore(3, 1, pins, false, 0);
        pins = (pins + 1) & 7;
    });
    for (Receiver& r : receivers) {
        benchmark::DoNotOptimize(r.total);
        Hub::unsubscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
    }
}
BENCHMARK(BM_Raise)->Arg(0)->Arg(1)->Arg(8);

void discardLine(std::string_view line) { benchmark::DoNotOptimize(line.data()); }

// One subscriber with the trace on: the line is built on the stack, so still nothing is allocated.
void BM_RaiseTraced(benchmark::State& state) {
    Receiver r;
    Hub::subscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
    Hub::setTraceSink(&discardLine);
    timed(state, [] { Hub::setScore(3, 1, 7, false, 0); });
    Hub::setTraceSink(nullptr);
    Hub::unsubscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
    benchmark::DoNotOptimize(r.total);
}
BENCHMARK(BM_RaiseTraced);

// Subscribing builds a new list (its shared block and its storage: two allocations); removing the
// only entry installs the empty list, which allocates nothing.
void BM_SubscribeUnsubscribe(benchmark::State& state) {
    Receiver r;
    timed(state, [&r] {
        Hub::subscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
        Hub::unsubscribe<Hub::OnSetScore>(&r, &Receiver::onSetScore);
    });
}
BENCHMARK(BM_SubscribeUnsubscribe);

}  // namespace
