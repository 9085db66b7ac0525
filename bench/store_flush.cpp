// Cost of one Flush of 20 changed keys to a real file (a journal commit with its fsyncs).
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StoreFlush20Keys(benchmark::State& state) {
    // Outlives the store's block, so the store closes while its directory still exists.
    const engine::TempDir dir("gv-bench-store");
    {
        std::string message;
        auto store = engine::PrefsStore::Open(dir / "prefs.sqlite", &message);
        // Open can return a store that is not backed by the file, and timing that would say
        // nothing about disk cost.
        if (!store->persistent()) {
            state.SkipWithError(message.c_str());
            return;
        }
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Values differ every round (key_3 gets 3, then 23), so all 20 keys really change.
            for (int k = 0; k < 20; ++k) store->SetInt("key_" + std::to_string(k), round * 20 + k);
            ++round;
            state.ResumeTiming();
            if (!store->Flush()) state.SkipWithError("Flush failed");
        }
    }
    state.counters["keys"] = 20;
}
// Waiting on fsync uses little CPU time.
BENCHMARK(BM_StoreFlush20Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
