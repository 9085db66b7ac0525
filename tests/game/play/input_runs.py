#!/usr/bin/env python3
"""Whole runs in the simulator by keys, by a pad (one and two of them) and in one-button mode.
Every shipped level must be won in one-button mode by its schedule of holds in one_button.json
(found by one_button_search.py); a level without one fails.

    tests/game/play/input_runs.py build/test/app/gulliver-sim ASSETS
"""
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent


def run(sim, assets, *args):
    out = subprocess.run([sim, "--assets", assets, *args], capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise SystemExit(f"gulliver-sim {' '.join(args)} exited {out.returncode}: {out.stderr.strip()}")
    return json.loads(out.stdout)


def main():
    sim, assets = sys.argv[1], sys.argv[2]
    failures = []
    plays = [
        ("keys: Right held a second", ["--level", "2", "--keys", "0.5:Right=1,1.4:Right=0"]),
        ("keys: End, then Left held", ["--level", "2", "--keys", "0.5:End,1:Left=1,1.5:Left=0"]),
        ("pad: the left stick", ["--level", "2", "--pad", "0.5:leftx=1,1.3:leftx=0"]),
        ("pad: the right trigger", ["--level", "2", "--pad", "0.5:righttrigger=0.8"]),
        ("the second pad's trigger", ["--level", "2", "--pad", "0.5:righttrigger/2=0.8"]),
    ]
    for what, args in plays:
        r = run(sim, assets, *args)
        if r["result"] != "win":
            failures.append(f"{what}: {r['result']} at z {r['player']['z']}")
    # Without a press the run never starts: the keys are what plays.
    idle = run(sim, assets, "--level", "2", "--keys", "0.5:Shift")
    if "start" in [e["what"] for e in idle["events"]]:
        failures.append("a key that is no size key started the run")

    holds = {e["level"]: e["keys"] for e in json.loads((HERE / "one_button.json").read_text())}
    levels = [s["level"] for s in json.loads((pathlib.Path(assets) / "levels/solutions.json").read_text())]
    for level in levels:
        if level not in holds:
            failures.append(f"one-button: level {level} has no schedule of holds (run one_button_search.py)")
            continue
        r = run(sim, assets, "--level", str(level), "--one-button", "--keys", holds[level])
        if r["result"] != "win":
            failures.append(f"one-button: level {level}: {r['result']} at z {r['player']['z']}")
    for f in failures:
        print(f)
    total = len(plays) + 1 + len(levels)
    print(f"{total - len(failures)} of {total} runs as they should be")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
