// The soak: thousands of simulated runs in one process, every shipped level played round after
// round with seeded random size schedules (the property test's, tests/game/levels_shipped). No
// run may stop on an error or neither end nor be held by what its size cannot pass, the heap in
// use must stay flat from round to round, and (the property test's third check) the player stays
// in the band above the road unless it jumps or falls to its end.
//   bench_soak [PER_LEVEL=100] [SEED=1]      (35 x PER_LEVEL runs; about 0.1 s each)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/levels/LevelFile.h"
#include "tests/game/levels_shipped/RandomRuns.h"

namespace {

using namespace gulliver;
using namespace gulliver::levels_test;

double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const int perLevel = argc > 1 ? std::atoi(argv[1]) : 100;
    const auto seed = static_cast<std::uint64_t>(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    if (perLevel < 2) {
        std::fprintf(stderr, "usage: bench_soak [PER_LEVEL=100 (at least 2)] [SEED=1]\n");
        return 2;
    }
    engine::Log::SetLevel(engine::Log::Level::Off);
    constexpr double kFlatMb = 2;  // growth of the heap in use allowed over the whole soak
    std::mt19937_64 rng(seed);
    std::map<std::string, int> results, held;
    std::vector<std::string> faults;
    int runs = 0, errors = 0, unended = 0, outOfBand = 0;
    double heapAfterFirst = 0, heapHighest = 0, heapLast = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < perLevel; ++round) {
        for (int level = 1; level <= kLevelFileCount; ++level) {
            sim::SimOptions o;
            o.level = level;
            o.levelGiven = true;
            o.maxSeconds = kMaxSeconds;
            o.size = RandomSchedule(rng);
            const std::string how = ReplayCommand(level, o.size, kMaxSeconds);
            HeightWatch height;
            const sim::SimOutcome out = sim::RunSim(o, [&](engine::Engine&, double t) { height.Frame(t); });
            ++runs;
            if (!out.report) {
                ++results["stopped on an error"];
                ++errors;
                faults.push_back(how + ": " + out.error);
                continue;
            }
            const SimReport& r = *out.report;
            height.End(r);
            std::vector<std::string> ending = RunFaults(o, r, HeightWatch{}, how);
            unended += !ending.empty();
            outOfBand += !height.faults.empty();
            std::string result = r.startTime ? r.result : "not started";
            if (result == "timeout") {
                result = "held";
                ++held[r.player.heldBy ? r.player.heldBy->tag : "nothing"];
            }
            ++results[result];
            for (std::string& f : ending) faults.push_back(std::move(f));
            for (const std::string& f : height.faults) faults.push_back(how + ": the player " + f);
        }
        heapLast = HeapMb();
        if (round == 0) heapAfterFirst = heapLast;
        heapHighest = std::max(heapHighest, heapLast);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double growth = heapLast - heapAfterFirst;

    std::printf("soak: %d runs (%d rounds of the %d levels), seed %llu, %.0f s, %.1f ms a run\n", runs, perLevel,
                kLevelFileCount, static_cast<unsigned long long>(seed), secs, 1000 * secs / runs);
    std::printf("results:");
    for (const auto& [what, n] : results) std::printf(" %s %d,", what.c_str(), n);
    std::printf("\nheld (run not ended, the player stopped by):");
    for (const auto& [what, n] : held) std::printf(" %s %d,", what.c_str(), n);
    std::printf("\nheap in use: %.2f MB after the first round, %.2f MB after the last (%+.2f MB), highest %.2f MB: %s\n",
                heapAfterFirst, heapLast, growth, heapHighest, growth <= kFlatMb ? "flat" : "GROWING");
    std::printf("runs that stopped on an error: %d; that neither ended nor were held by what their size cannot pass: %d; "
                "whose player left the band above the road: %d\n",
                errors, unended, outOfBand);
    for (size_t i = 0; i < faults.size() && i < 20; ++i) std::printf("  %s\n", faults[i].c_str());
    return faults.empty() && growth <= kFlatMb ? 0 : 1;
}
