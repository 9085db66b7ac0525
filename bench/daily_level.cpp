// The daily level of 30 consecutive days, each made and proved as gulliver-sim --daily makes it,
// on one core: the wall-clock seconds of each (the goal: under 2 s), the candidates drawn and the
// simulated runs of their proofs. Days from GV_DAILY_FROM (YYYY-MM-DD; default 2027-01-01).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/sim_daily.h"
#include "game/daily/DailyGenerator.h"

namespace {

constexpr int kDays = 30;
constexpr double kGoalSeconds = 2;

void BM_DailyLevels(benchmark::State& state) {
    const char* from = std::getenv("GV_DAILY_FROM");
    const auto first = gulliver::daily::DayNumber(from ? from : "2027-01-01");
    if (!first) {
        state.SkipWithError("GV_DAILY_FROM is not a date written YYYY-MM-DD");
        return;
    }
    for (auto _ : state) {
        double worst = 0, total = 0;
        int candidates = 0, runs = 0, over = 0;
        for (int i = 0; i < kDays; ++i) {
            const std::string date = gulliver::daily::DateOfDay(*first + i);
            const gulliver::sim::DailyLevel d = gulliver::sim::MakeDailyLevel(date);
            if (!d.ok()) {
                state.SkipWithError((date + ": " + d.error).c_str());
                return;
            }
            std::printf("%s  %.2f s  %d candidates  %d runs  wins in %.1f s\n", date.c_str(), d.seconds, d.candidates,
                        d.proofRuns, d.winTime);
            worst = std::max(worst, d.seconds);
            total += d.seconds;
            candidates += d.candidates;
            runs += d.proofRuns;
            over += d.seconds >= kGoalSeconds;
        }
        state.counters["worst_s"] = worst;
        state.counters["mean_s"] = total / kDays;
        state.counters["candidates"] = candidates;
        state.counters["runs"] = runs;
        state.counters["over_2s"] = over;
    }
}
BENCHMARK(BM_DailyLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
