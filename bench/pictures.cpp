// Painting the largest of the screens' pictures in code, the win panel's dial, as it is when the
// panel first shows.
#include <benchmark/benchmark.h>

#include "engine/ui/Sprite.h"
#include "game/kit/Pictures.h"

namespace {

using namespace gulliver;

void BM_Dial(benchmark::State& state) {
    std::vector<pictures::DialArc> arcs;
    const float bounds[] = {90, 60, 35, 12, -12, -35, -60, -90};
    for (int z = 0; z < 7; ++z) arcs.push_back({bounds[z + 1], bounds[z], {0.2f * z, 0.5f, 0.3f, 1}});
    for (auto _ : state) {
        const engine::SpritePtr s = pictures::PaintDial(arcs);
        benchmark::DoNotOptimize(s->texture->pixels().data());
    }
}
BENCHMARK(BM_Dial)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
