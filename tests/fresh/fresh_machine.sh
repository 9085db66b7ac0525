#!/usr/bin/env bash
# The suite's start-up on a new machine: an empty home, no XDG_RUNTIME_DIR nor any other XDG
# folder, no sound driver named. In the folders test.sh gives the tests (scripts/test_env.sh):
#  - a test that opens the sound device, run as ctest runs it, leaves every folder empty;
#  - the game on the machine's own sound driver keeps what that driver writes in those folders;
# and the home and the temporary folder of the machine stay empty.
#   fresh_machine.sh BUILD SOURCE
set -euo pipefail
build="$1"
source="$2"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work="$(cd "$(mktemp -d)" && pwd -P)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"

# The command and environment ctest gives one test (its ENVIRONMENT and ENVIRONMENT_MODIFICATION),
# as NUL-separated arguments of env(1).
as_ctest_runs() {
    ctest --test-dir "$build" --show-only=json-v1 -R "^$1\$" | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
if len(tests) != 1:
    sys.exit("ctest has no one test named " + sys.argv[1])
t = tests[0]
args = []
for p in t.get("properties", []):
    if p["name"] == "ENVIRONMENT":
        args += p["value"]
    elif p["name"] == "ENVIRONMENT_MODIFICATION":
        for m in p["value"]:
            var, op = m.split("=", 1)
            how, _, value = op.partition(":")
            if how == "set":
                args.append(var + "=" + value)
            elif how == "unset":
                args = ["-u", var] + args
            else:
                sys.exit("cannot apply " + m)
sys.stdout.write("\0".join(args + t["command"]))
' "$1"
}

machine=(env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME
    -u SDL_AUDIODRIVER -u AUDIODEV HOME="$work/home" TMPDIR="$work/tmp" SDL_VIDEODRIVER=offscreen)

mapfile -d '' device_test < <(as_ctest_runs 'Host\.StartsTheSoundWhenAskedAndOnlyOnce')
((${#device_test[@]} > 2)) || fail "no command for the sound device's test"

"${machine[@]}" bash -c '
set -euo pipefail
source "$1/scripts/test_env.sh"
build="$2"
shift 2
scratch="$(mktemp -d)"
gv_scratch_make "$scratch"
gv_scratch_run "$scratch" env "$@" >"$scratch/device.log" 2>&1 ||
    { cat "$scratch/device.log" >&2; echo "FAIL: the sound device test failed" >&2; exit 1; }
left="$(gv_scratch_left "$scratch")"
[[ -z "$left" ]] || { echo "FAIL: the sound device test left files: $left" >&2; exit 1; }

# The game opens the machine'"'"'s own driver (the sound starts once the first frames are shown).
shot="$scratch/shot.png"
gv_scratch_run "$scratch" env GV_LOG_LEVEL=info "$build/app/gulliver" --data-dir "$scratch/game" --frames 240 \
    --screenshot "$shot" >"$scratch/game.log" 2>&1 || { cat "$scratch/game.log" >&2; echo "FAIL: the game failed" >&2; exit 1; }
grep -qE "Sound: audio device opened|No sound: " "$scratch/game.log" ||
    { cat "$scratch/game.log" >&2; echo "FAIL: the game did not start its sound" >&2; exit 1; }
rm -rf "$scratch"
' fresh-machine "$source" "$build" "${device_test[@]}"

left="$(find "$work/home" "$work/tmp" -mindepth 1 | head -n 5)"
[[ -z "$left" ]] || fail "the start-up wrote outside the folders of the tests: $left"
echo "an empty home and no runtime folder: nothing written outside the tests' folders"
