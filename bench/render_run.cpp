// The frames of a whole run of level 7 (its designer's solution) drawn offscreen at 540 x 960 by
// the GL renderer: the time of each frame's Render and glFinish, as mean and 95th percentile.
// Software GL spreads a frame over LP_NUM_THREADS threads; bench.sh runs it with two.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "bench/OffscreenGl.h"
#include "app/sim/Sim.h"
#include "game/play/Solutions.h"
#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kLevel = 7;

void BM_RenderLevelRun(benchmark::State& state) {
    auto [window, gl, error] = benchgl::OpenOffscreenGl();
    auto solutions = gulliver::LoadSolutions(&error);
    if (!gl || !solutions) {
        state.SkipWithError(error.c_str());
        return;
    }
    gulliver::sim::SimOptions run;
    run.level = kLevel;
    run.levelGiven = true;
    for (const auto& s : *solutions)
        if (s.level == kLevel) run.size = s.size;
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        Screen::Set(window->drawableSize().x, window->drawableSize().y);
        const auto out = gulliver::sim::RunSim(run, [&](Engine&, double) {
            const auto t0 = std::chrono::steady_clock::now();
            gl->Render();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            window->SwapBuffers();
        });
        if (!out.report) {
            state.SkipWithError(out.error.c_str());
            return;
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / std::max<size_t>(ms.size(), 1);
    state.counters["p95_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
    state.counters["triangles"] = static_cast<double>(gl->stats().triangles);
    state.counters["draw_calls"] = gl->stats().drawCalls;
}
BENCHMARK(BM_RenderLevelRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
