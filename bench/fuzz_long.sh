#!/usr/bin/env bash
# A long fuzzing run of the level-file reader, the record reader and the store's open path
# (scripts/fuzz.sh, which ./test.sh runs for a few seconds): each target for SECONDS, its corpus
# kept in build/fuzz/corpus for the next run. Prints inputs per second and any finding.
#   bench/fuzz_long.sh [SECONDS_PER_TARGET=600]
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/fuzz.sh "${1:-600}"
