#!/usr/bin/env bash
# Builds the game, the simulator and the benchmarks (Release, in build/release) and starts the game.
#   ./run.sh [game flags]      e.g. ./run.sh --help; ./run.sh --frames 1 builds and shows one frame
#   GV_JOBS=N ./run.sh ...     at most N build jobs at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
jobs="$(gv_jobs)"
gv_install_deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BUILD_TESTS=OFF -DGV_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
exec build/release/app/gulliver "$@"
