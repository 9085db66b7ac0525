// The mixer's cost per device buffer (1,024 frames, about 23 ms of sound) with every voice busy
// and two music loops cross-fading: the device's thread must finish far inside that time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

void BM_MixFullBuffer(benchmark::State& state) {
    const engine::Tone t{.seconds = 30.f, .hz = 440.f};
    const auto clip = std::make_shared<engine::Clip>(engine::Render("long", {&t, 1}));
    const auto other = std::make_shared<engine::Clip>(*clip);
    engine::Mixer m;
    for (int i = 0; i < engine::Mixer::kMaxVoices; ++i) m.Play(clip, 0.1f, 0.5f + 0.05f * static_cast<float>(i));
    m.PlayMusic(clip, 0);
    m.PlayMusic(other, 60.f);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        m.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixFullBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
