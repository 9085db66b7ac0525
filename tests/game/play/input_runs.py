#!/usr/bin/env python3
"""Whole runs in the simulator by keys, by a pad (one and two of them) and in one-button mode.
Every shipped level must be won in one-button mode by its schedule of holds in one_button.json
(found by one_button_search.py); a level without one fails.

    tests/game/play/input_runs.py build/test/app/gulliver-sim ASSETS [build/test/app/gulliver]

With the game given, it also wins level 1 in the game's own window (SDL's offscreen driver) with
a game controller of software: SDL's virtual joystick, which the window opens as it would a pad
plugged in, its right trigger pulled; the win is read from the stored record.
"""
import json
import os
import sqlite3
import tempfile
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent


def run(sim, assets, *args):
    out = subprocess.run([sim, "--assets", assets, *args], capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise SystemExit(f"gulliver-sim {' '.join(args)} exited {out.returncode}: {out.stderr.strip()}")
    return json.loads(out.stdout)


def game_by_virtual_pad(game, assets):
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=f"{tmp}/state")
        # Fixed frames (--screenshot): 3000 of 1/60 s, far more than the loading scene and the run.
        r = subprocess.run([game, "--assets", assets, "--data-dir", f"{tmp}/data", "--mute", "--pad", "0.5:righttrigger=0.8",
                            "--levels", "1", "--frames", "3000", "--screenshot", f"{tmp}/last.png"],
                           env=env, capture_output=True, text=True, timeout=300)
        if r.returncode != 0:
            return f"the game by a virtual pad exited {r.returncode}: {r.stderr.strip()}"
        with sqlite3.connect(f"{tmp}/data/prefs.sqlite") as db:
            record = json.loads(dict(db.execute("select key, value from prefs"))["gamedata"])
        if record["userLevel"] != 2:
            return f"the game by a virtual pad: level {record['userLevel']} after the run, not 2 (level 1 won)"
        log = pathlib.Path(f"{tmp}/state/gulliver/gulliver.log").read_text()
        if "Game controller 1 plugged in: Scripted pad 1" not in log:
            return "the game by a virtual pad: the window never opened the pad (so the run was not played by it)"
    return None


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
    checked = 0
    for what, args in plays:
        checked += 1
        r = run(sim, assets, *args)
        if r["result"] != "win":
            failures.append(f"{what}: {r['result']} at z {r['player']['z']}")
    # The result panels and a test ad over the win panel, entered and left by keys alone and by a
    # pad alone: the first press shows the focus, the second presses; Escape or B closes the ad
    # before its countdown ends (no reward); the panel then leads on to the next play scene.
    win = "1@0.5:Right=1,1@1.0:Right=0"
    sessions = [
        ("win panel by keys", ["--level", "1", "--keys", win + ",1@26:Return,1@27:Return"], False),
        ("win panel by pad", ["--level", "1", "--keys", win, "--pad", "1@26:a,1@27:a"], False),
        ("lose panel by keys", ["--level", "7", "--keys", "1@0.5:End,1@18:Return,1@19:Return"], False),
        ("lose panel by pad", ["--level", "7", "--keys", "1@0.5:End", "--pad", "1@18:a,1@19:a"], False),
        ("test ad by keys", ["--level", "1", "--keys", win + ",1@26:Return,1@27:Return,1@29:Escape,1@31:Down,1@32:Return"], True),
        ("test ad by pad", ["--level", "1", "--keys", win, "--pad", "1@26:a,1@27:a,1@29:b,1@31:dpdown,1@32:a"], True),
    ]
    for what, args, ad in sessions:
        checked += 1
        r = run(sim, assets, "--levels", "2", *(["--ads", "fill=1,delay=0.5,length=10"] if ad else []), *args)
        if len(r["runs"]) != 2:
            failures.append(f"{what}: the panel did not lead on ({r.get('stopped')})")
        if ad:
            shown = [a["t"] for a in r["ads"] if a["kind"] == "rewarded" and a["what"] == "shown"]
            closed = [a for a in r["ads"] if a["kind"] == "rewarded" and a["what"] == "closed"]
            if not shown or not closed or closed[0]["t"] - shown[0] > 5 or closed[0].get("result") != "no reward":
                failures.append(f"{what}: the test ad was not closed early by the back press: {r['ads']}")

    # Without a press the run never starts: the keys are what plays.
    checked += 1
    idle = run(sim, assets, "--level", "2", "--keys", "0.5:Shift")
    if "start" in [e["what"] for e in idle["events"]]:
        failures.append("a key that is no size key started the run")

    holds = {e["level"]: e["keys"] for e in json.loads((HERE / "one_button.json").read_text())}
    levels = [s["level"] for s in json.loads((pathlib.Path(assets) / "levels/solutions.json").read_text())]
    for level in levels:
        checked += 1
        if level not in holds:
            failures.append(f"one-button: level {level} has no schedule of holds (run one_button_search.py)")
            continue
        r = run(sim, assets, "--level", str(level), "--one-button", "--keys", holds[level])
        if r["result"] != "win":
            failures.append(f"one-button: level {level}: {r['result']} at z {r['player']['z']}")
    if len(sys.argv) > 3:
        checked += 1
        if why := game_by_virtual_pad(sys.argv[3], assets):
            failures.append(why)
    for f in failures:
        print(f)
    print(f"{checked - len(failures)} of {checked} runs as they should be")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
