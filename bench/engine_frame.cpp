// One engine frame with 1,000 active objects, each with a component that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 90.f * engine::Time::deltaTime(); }
};

void BM_EngineFrame1000(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::NewObject("o")->AddComponent<Spinner>();
    e.Step(1.0 / 60);  // starts
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
