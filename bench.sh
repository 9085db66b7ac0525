#!/usr/bin/env bash
# Builds Release in build/bench and prints one table of the game's speed and memory on this
# machine: engine frame, physics step beside bare Bullet, largest level build, every shipped
# level's headless run, rendered frame, cold start, peak memory and heap, binary sizes.
#   ./bench.sh [--runs N]    N: runs of each timed command (default 5)
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: ./bench.sh [--runs N]"; }
runs=5
while (($#)); do
    case "$1" in
        --runs) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }; runs="$2"; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "bench.sh: unknown flag '$1'" >&2; usage >&2; exit 2 ;;
    esac
done

source scripts/deps.sh
gv_install_deps
gv_headless_video
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench -j"$(nproc)" >/dev/null
exec python3 bench/table.py build/bench "$runs"
