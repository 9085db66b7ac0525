#!/usr/bin/env bash
# Builds the game (Release, build/release) and starts it: ./run.sh [game flags], e.g. ./run.sh --help
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
gv_install_deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BUILD_TESTS=OFF -DGV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target gulliver
exec build/release/app/gulliver "$@"
