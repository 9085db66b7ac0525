#!/usr/bin/env bash
# Builds everything and runs every test: first RelWithDebInfo (build/test), then with address and
# undefined-behaviour sanitizers (build/asan), then a few seconds of fuzzing of the readers of
# outside bytes (build/fuzz). Benchmarks are built, not run. GL is required: a test that cannot
# make its OpenGL context fails.
#   ./test.sh [--quick]        --quick: skip the sanitizer and fuzzing passes
#   GV_JOBS=N ./test.sh ...    at most N build and test jobs at once (default: every core)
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
source scripts/test_env.sh
jobs="$(gv_jobs)"
gv_install_deps
gv_install_deps scripts/packages-package.txt --no-install-recommends  # the debian_package test's package.sh
gv_headless_video
export GV_LOG_LEVEL="${GV_LOG_LEVEL:-warn}"
export GV_REQUIRE_GL=1

pass() {
    local dir="$1" type="$2"
    echo "== $type build in $dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
    cmake --build "$dir" -j"$jobs"
    # The tests write only into folders of their own: the scratch folder's home, runtime, temporary,
    # data, config, state and cache folders must be empty again once they are done.
    local scratch left status=0
    scratch="$(mktemp -d)"
    gv_scratch_make "$scratch"
    gv_scratch_run "$scratch" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" || status=$?
    left="$(gv_scratch_left "$scratch")"
    rm -rf "$scratch"
    ((status == 0)) || return "$status"
    if [[ -n "$left" ]]; then
        echo "test.sh: the tests left files outside their own folders:" >&2
        echo "$left" >&2
        return 1
    fi
}

pass build/test RelWithDebInfo
if ((quick == 0)); then
    ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        pass build/asan Asan
    echo "== fuzzing the level, record and store readers (bench/fuzz_long.sh for a long run)"
    scripts/fuzz.sh 4
fi
echo "== all tests passed"
