#!/usr/bin/env bash
# Builds everything and runs every test: first RelWithDebInfo (build/test), then with address and
# undefined-behaviour sanitizers (build/asan), then a few seconds of fuzzing of the readers of
# outside bytes (build/fuzz). Benchmarks are built, not run.
#   ./test.sh [--quick]    --quick: skip the sanitizer and fuzzing passes
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: ./test.sh [--quick]"; }
quick=0
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "test.sh: unknown flag '$arg'" >&2; usage >&2; exit 2 ;;
    esac
done

source scripts/deps.sh
gv_install_deps
gv_headless_video
export GV_LOG_LEVEL="${GV_LOG_LEVEL:-warn}"
jobs="$(nproc)"

pass() {
    local dir="$1" type="$2"
    echo "== $type build in $dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

pass build/test RelWithDebInfo
if ((quick == 0)); then
    ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        pass build/asan Asan
    echo "== fuzzing the level, record and store readers (bench/fuzz_long.sh for a long run)"
    scripts/fuzz.sh 4
fi
echo "== all tests passed"
