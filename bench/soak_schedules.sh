#!/usr/bin/env bash
# A longer soak of the random size-schedule properties of tests/game/levels_shipped: every shipped
# level played with many seeded random schedules (the test plays 8 a level). A failure prints the
# gulliver-sim command that replays it.
#   bench/soak_schedules.sh [PER_LEVEL=200] [SEED=1] [BUILD_DIR=build/test] [JOBS=2]
set -euo pipefail
per_level="${1:-200}"
seed="${2:-1}"
build="${3:-build/test}"
jobs="${4:-2}"
cd "$(dirname "$0")/.."
if [[ ! -x "$build/tests/test_game_levels_shipped" ]]; then
  echo "soak_schedules: no $build/tests/test_game_levels_shipped; build the tests first" >&2
  exit 2
fi
echo "soak: $per_level schedules on each of the 35 levels, seed $seed, $jobs jobs"
start=$(date +%s)
status=0
GV_SCHEDULES_PER_LEVEL="$per_level" GV_SCHEDULE_SEED="$seed" \
  ctest --test-dir "$build" -R 'RandomSchedules' -j "$jobs" --output-on-failure --timeout 86400 || status=$?
echo "soak: $((per_level * 35)) runs in $(( $(date +%s) - start )) s"
exit "$status"
