// One whole simulated run of the largest shipped level, as fast as the machine goes; the
// counter x_realtime is game seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/sim/Sim.h"

namespace {

void BM_SimulateLargestLevel(benchmark::State& state) {
    gulliver::sim::SimOptions o;
    o.level = 30;
    o.levelGiven = true;
    o.size = {{0.5, 3}};
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto out = gulliver::sim::RunSim(o);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!out.report) {
            state.SkipWithError(out.error.c_str());
            return;
        }
        const auto& r = *out.report;
        gameSeconds += r.endTime ? *r.endTime + 2.1 : o.maxSeconds;
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_SimulateLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
