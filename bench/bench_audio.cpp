// Sound costs: synthesizing every clip at start-up, and the WAV recorder mixing one second of a
// strike's worth of voices (ten pin clatters, the fanfare, the rolling loop).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/WavRecorder.h"
#include "game/scenes/SoundAssets.h"

namespace {

void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Alleycraft::SoundAssets::synthesize());
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

void BM_RecordASecondOfAStrike(benchmark::State& state) {
    const Alleycraft::GameSounds& g = Alleycraft::SoundAssets::sounds();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench_audio-" + std::to_string(::getpid()) + ".wav");
    engine::RecordingMixer output;
    double now = 0.0;
    engine::WavRecorder recorder(output, [&now] { return now; });
    std::string error;
    if (!recorder.open(file, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        const int rolling = recorder.play(g.rolling, 0.3f, true, 1.1f);
        for (int pin = 0; pin < 10; ++pin) recorder.play(g.pinClatter, 0.8f, false, 0.9f + 0.02f * pin);
        recorder.play(g.strike, 1.0f, false);
        now += 1.0;
        recorder.stop(rolling);
        recorder.catchUp();
        output.finishAll();
    }
    recorder.finish();
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordASecondOfAStrike)->Unit(benchmark::kMillisecond);

}  // namespace
