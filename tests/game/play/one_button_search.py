#!/usr/bin/env python3
"""Finds, for each shipped level, a schedule of holds that wins it in one-button mode, with the
simulator as the judge, and writes them to tests/game/play/one_button.json (the test
one_button_levels replays them). The search starts from the designer's solution (held while it
asks for a size above `big`, let go below) and moves each hold's start and end, one after the
other, to the shift that wins or gets the runner farthest; failing that, it lets go of a hold for
a moment somewhere inside it.

    tests/game/play/one_button_search.py build/test/app/gulliver-sim [LEVEL ...]
"""
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT = pathlib.Path(os.environ.get("GV_ONE_BUTTON_OUT", ROOT / "tests/game/play/one_button.json"))
SHIFTS = [0, -0.3, 0.3, -0.6, 0.6, -1.0, 1.0, -1.5, 1.5, -2.2, 2.2, -3.0, 3.0]


def run(sim, level, holds):
    keys = ",".join(f"{a:.3f}:Space=1,{b:.3f}:Space=0" for a, b in holds) or "0.5:Shift=0"
    out = subprocess.run([sim, "--assets", str(ROOT / "assets"), "--level", str(level), "--one-button", "--keys", keys],
                         capture_output=True, text=True)
    if out.returncode != 0:
        print(f"level {level}: {keys}: {out.stderr.strip()}", file=sys.stderr)
        return False, 0, keys
    r = json.loads(out.stdout)
    return r["result"] == "win", r["player"]["z"], keys


def holds_of(solution, big):
    entries = [tuple(map(float, e.split(":"))) for e in solution.split(",")]
    holds, start = [], None
    for t, s in entries:
        if s > big and start is None:
            start = t
        elif s <= big and start is not None:
            holds.append([start, t])
            start = None
    if start is not None:
        holds.append([start, 120.0])
    # The run starts at the first press: a short one where the solution starts small.
    if not holds or holds[0][0] > entries[0][0]:
        holds.insert(0, [entries[0][0], entries[0][0] + 0.05])
    return holds


def split(sim, level, holds):
    """A hold let go for a moment (a barrier or a bridge inside a stretch that wants the runner big):
    each hold tried split at every half second, with a gap of half a second to two."""
    for i, (a, b) in enumerate(holds):
        t = a + 0.5
        while t < min(b, a + 60):
            for gap in (0.5, 1.0, 1.5, 2.0):
                if t + gap >= b:
                    continue
                trial = holds[:i] + [[a, t], [t + gap, b]] + holds[i + 1:]
                won, _, keys = run(sim, level, trial)
                if won:
                    return keys
            t += 0.5
    return None


def search(sim, level, solution):
    keys = shifts(sim, level, solution)
    if keys:
        return keys
    for big in (6.0, 5.0):
        keys = split(sim, level, holds_of(solution, big))
        if keys:
            return keys
    return None


def shifts(sim, level, solution):
    for big in (6.0, 5.0, 7.0, 4.0):
        holds = holds_of(solution, big)
        won, z, keys = run(sim, level, holds)
        if won:
            return keys
        for i in range(len(holds)):
            for j in (0, 1):
                best = (z, holds[i][j])
                for d in SHIFTS[1:]:
                    trial = [h[:] for h in holds]
                    trial[i][j] = max(0.1, trial[i][j] + d)
                    flat = [t for h in trial for t in h]
                    if any(a >= b for a, b in zip(flat, flat[1:])):
                        continue  # holds in order, none inside another
                    won, tz, keys = run(sim, level, trial)
                    if won:
                        return keys
                    if tz > best[0]:
                        best = (tz, trial[i][j])
                holds[i][j] = best[1]
                z = best[0]
    return None


def main():
    sim = sys.argv[1]
    only = {int(a) for a in sys.argv[2:]}
    solutions = json.loads((ROOT / "assets/levels/solutions.json").read_text())
    found = json.loads(OUT.read_text()) if OUT.exists() else []
    by_level = {e["level"]: e for e in found}
    for s in solutions:
        if only and s["level"] not in only:
            continue
        keys = search(sim, s["level"], s["size"])
        print(s["level"], keys if keys else "NOT FOUND", flush=True)
        if keys:
            by_level[s["level"]] = {"level": s["level"], "keys": keys}
        write(by_level)


def write(by_level):
    OUT.write_text("[\n" + ",\n".join("  " + json.dumps(by_level[k]) for k in sorted(by_level)) + "\n]\n")


if __name__ == "__main__":
    main()
