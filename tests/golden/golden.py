#!/usr/bin/env python3
"""Golden runs: the simulator's report of every shipped level, played three ways (the designer's
solution, the losing schedule where solutions.json has one, and the default drag), kept under
tests/golden/runs/ and compared byte for byte. A change that alters a run shows here as a diff to
review and explain; it never goes in silently.

    tests/golden/golden.py SIM [--assets DIR]            compare, print every diff, exit 1 on any
    tests/golden/golden.py SIM [--assets DIR] --update   rewrite the stored reports, print the diff
"""
import argparse
import concurrent.futures
import difflib
import json
import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
RUNS = HERE / "runs"
SOURCE_ASSETS = HERE.parent.parent / "assets"


def cases(assets):
    """(file name, simulator arguments) for every golden run, in level order."""
    solutions = json.loads((assets / "levels" / "solutions.json").read_text())
    by_level = {entry["level"]: entry for entry in solutions}
    levels = sorted(int(p.stem.split("_")[1]) for p in (assets / "levels").glob("Level_*.json"))
    out = []
    for n in levels:
        entry = by_level.get(n, {})
        if "size" in entry:
            out.append((f"L{n}_solution.json", ["--level", str(n), "--solution"]))
        if "lose" in entry:
            out.append((f"L{n}_lose.json", ["--level", str(n), "--size", entry["lose"]]))
        out.append((f"L{n}_default.json", ["--level", str(n)]))
    return out


def run(sim, assets, args):
    proc = subprocess.run([sim, "--assets", str(assets), *args], capture_output=True, text=True,
                          timeout=600)
    if proc.returncode != 0:
        return None, f"exit {proc.returncode}: {proc.stderr.strip()}"
    return proc.stdout, None


def pretty(text):
    """One line per event so a diff shows which ones moved."""
    try:
        return json.dumps(json.loads(text), indent=1, sort_keys=False).splitlines()
    except ValueError:
        return text.splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sim", help="the gulliver-sim program to run")
    parser.add_argument("--assets", type=pathlib.Path, default=SOURCE_ASSETS)
    parser.add_argument("--update", action="store_true", help="store the new reports")
    opts = parser.parse_args()

    assets = opts.assets.resolve()
    todo = cases(assets)
    jobs = max(1, min(len(todo), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda case: run(opts.sim, assets, case[1]), todo))

    failed = 0
    changed = []
    for (name, args), (report, error) in zip(todo, results):
        if error is not None:
            print(f"golden: {name} (gulliver-sim {' '.join(args)}) failed: {error}")
            failed += 1
            continue
        path = RUNS / name
        stored = path.read_text() if path.exists() else None
        if stored == report:
            continue
        changed.append(name)
        before = pretty(stored) if stored is not None else []
        diff = difflib.unified_diff(before, pretty(report), f"stored/{name}", f"now/{name}", lineterm="", n=2)
        print(f"golden: {name} (gulliver-sim {' '.join(args)}) "
              + ("is new" if stored is None else "differs from the stored run"))
        print("\n".join(diff))
        if opts.update:
            RUNS.mkdir(parents=True, exist_ok=True)
            path.write_text(report)

    known = {name for name, _ in todo}
    stale = sorted(p.name for p in RUNS.glob("*.json") if p.name not in known) if RUNS.exists() else []
    for name in stale:
        print(f"golden: {name} is stored but no shipped level plays it any more")
        if opts.update:
            (RUNS / name).unlink()

    print(f"golden: {len(todo)} runs, {len(changed)} changed, {len(stale)} stale, {failed} failed"
          + (" (stored anew)" if opts.update and (changed or stale) else ""))
    if failed or (not opts.update and (changed or stale)):
        if not opts.update:
            print("golden: if the change is meant, store it with tests/golden/golden.py SIM --update "
                  "and say in the commit which runs changed and why")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
