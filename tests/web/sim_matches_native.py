#!/usr/bin/env python3
"""The simulator built as WebAssembly, run under node, against the stored golden runs of the
native one: every shipped level's solution, losing schedule and default drag must end the same
(result and the order of its events), and the reports that are byte for byte the same are counted.
With --exact every report must be byte-identical.

    tests/web/sim_matches_native.py build/web/app/gulliver-sim.js [--exact]
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "tests" / "golden"))
import golden  # noqa: E402  (the golden runs' cases: which levels, which schedules)


def play(sim_js, assets, args):
    # Node 20 cannot load a wasm of emscripten 3.1.6 through its fetch: the file read is used.
    proc = subprocess.run(["node", "--no-experimental-fetch", str(sim_js), "--assets", str(assets), *args],
                          capture_output=True, text=True, timeout=600)
    if proc.returncode != 0:
        return None, f"exit {proc.returncode}: {proc.stderr.strip()[-400:]}"
    return proc.stdout, None


def outline(report):
    d = json.loads(report)
    return d["result"], [e["what"] for e in d["events"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sim_js", type=pathlib.Path)
    parser.add_argument("--exact", action="store_true", help="every report byte for byte the native one")
    opts = parser.parse_args()
    assets = golden.SOURCE_ASSETS.resolve()
    todo = golden.cases(assets)
    jobs = max(1, min(len(todo), int(os.environ.get("GV_JOBS", os.cpu_count() or 1))))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda case: play(opts.sim_js, assets, case[1]), todo))
    same = 0
    faults = []
    for (name, args), (report, error) in zip(todo, results):
        if error:
            faults.append(f"{name}: the wasm simulator failed: {error}")
            continue
        stored = (golden.RUNS / name).read_text()
        if report == stored:
            same += 1
            continue
        if opts.exact:
            faults.append(f"{name} (gulliver-sim {' '.join(args)}): the report differs from the native one")
            continue
        (want_result, want_events), (got_result, got_events) = outline(stored), outline(report)
        if got_result != want_result:
            faults.append(f"{name}: the wasm run ends {got_result!r}, the native one {want_result!r}")
        elif got_events != want_events:
            faults.append(f"{name}: the wasm run's events differ from the native one's")
    print(f"web sim: {len(todo)} runs, {same} byte-identical to the native reports, {len(faults)} faults")
    for f in faults:
        print("web sim: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
