#!/usr/bin/env bash
# Fuzzes the four readers of outside bytes with libFuzzer: the level-file reader, the levels'
# share codes, the progress-record reader and the preference store's open path. Builds tests/fuzz with clang in
# build/fuzz, replays every checked-in regression input, then fuzzes each target for SECONDS from
# its corpus (seeds: the shipped level files and their codes, the records and stores the game writes, and what
# earlier runs kept in build/fuzz/corpus). Reports inputs per second; a finding is kept in
# build/fuzz/findings/<target>/ (copy it to tests/fuzz/regressions/<target>/ once fixed) and
# fails the run.
#   scripts/fuzz.sh [SECONDS=5] [TARGET...]      ./test.sh runs it for a few seconds
#   bench/fuzz_long.sh                            a long run
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(level_file share_code record store_open)
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "usage: scripts/fuzz.sh [SECONDS=5] [level_file|share_code|record|store_open ...]" >&2
    exit 2
fi

source scripts/deps.sh
jobs="$(gv_jobs)"  # GV_JOBS=N caps the build's jobs
build=build/fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export GV_LOG_LEVEL=off
status=0
for t in "${targets[@]}"; do
    bin="$build/fuzz_$t"
    [[ -x "$bin" ]] || { echo "fuzz: no target $t" >&2; exit 2; }
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    seeds=()
    case "$t" in
        level_file) seeds=(assets/levels); extra=(-max_len=66000) ;;
        share_code) seeds=(tests/fuzz/seeds/share_code); extra=(-max_len=17000) ;;
        record) seeds=(tests/fuzz/seeds/record); extra=(-max_len=8192) ;;
        store_open) seeds=(tests/fuzz/seeds/store); extra=(-max_len=40000) ;;
    esac
    regressions="tests/fuzz/regressions/$t"
    # The inputs of earlier findings, each run once: they must pass.
    mapfile -t found < <(find "$regressions" -type f ! -name '.*' 2>/dev/null | sort)
    if ((${#found[@]})); then
        if ! "$bin" "${found[@]}" >"$findings/regressions.log" 2>&1; then
            echo "fuzz $t: a checked-in regression input fails again (see $findings/regressions.log)"
            status=1
            continue
        fi
    fi
    log="$findings/run.log"
    touch "$log.start"
    set +e
    "$bin" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 "${extra[@]}" \
        -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" "$regressions" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    mapfile -t crashes < <(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) -newer "$log.start" 2>/dev/null)
    echo "fuzz $t: ${runs:-0} inputs in ${seconds} s, ${rate:-0} a second, corpus $(find "$corpus" -type f | wc -l), regressions ${#found[@]}"
    if ((rc != 0)) || ((${#crashes[@]})); then
        echo "fuzz $t: FINDING (exit $rc): ${crashes[*]:-see $log}"
        grep -m3 -E "ERROR|SUMMARY|runtime error|Assertion|deadly" "$log" | sed 's/^/    /' || true
        status=1
    fi
done
exit "$status"
