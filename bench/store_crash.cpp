// The preference store killed at random moments while it writes: thousands of SIGKILLs of a
// writer process; after each the store must open sound with every flush reported done.
//   bench_store_crash [KILLS=2000] [SEED=1]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/TempDir.h"
#include "tests/engine/platform/StoreCrash.h"

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 2000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    if (kills < 1) {
        std::fprintf(stderr, "usage: bench_store_crash [KILLS=2000] [SEED=1]\n");
        return 2;
    }
    const engine::TempDir dir("gv-crash");
    const auto file = dir / "prefs.sqlite";
    const auto start = std::chrono::steady_clock::now();
    const gvtest::CrashStats s = gvtest::RunStoreCrashes(file, kills, seed);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("store crash: %d kills (%d inside a flush), %lld flushes reported done, %d lost or damaged, %.1f s\n",
                s.kills, s.midWrite, static_cast<long long>(s.flushes), s.failures, secs);
    if (s.failures) std::printf("first failure: %s\n", s.firstFailure.c_str());
    return s.failures == 0 ? 0 : 1;
}
