// Synthesising the game's sounds, as the game does once at start-up: every effect, and each
// music loop on its own (the loops are most of the work).
#include <benchmark/benchmark.h>

#include "game/audio/SoundBank.h"

namespace {

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < gulliver::kSfxCount; ++i)
            benchmark::DoNotOptimize(gulliver::MakeEffect(static_cast<gulliver::Sfx>(i)).samples.data());
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_PlayLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gulliver::MakePlayLoop().samples.data());
}
BENCHMARK(BM_PlayLoop)->Unit(benchmark::kMillisecond);

void BM_PanelLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gulliver::MakePanelLoop().samples.data());
}
BENCHMARK(BM_PanelLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
