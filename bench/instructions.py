#!/usr/bin/env python3
"""Instruction counts, which a busy machine does not change: every shipped level's solution run in
the simulator and bench_physics_step, each under callgrind. Prints one line per level and the
totals; bench/table.py calls it for its rows.

    [GV_JOBS=N] python3 bench/instructions.py BUILD_DIR [LEVEL ...]    (N: runs at once, default every core)

Our physics step is PhysicsWorld::FixedStep (scene changes in, Bullet's step, poses out, contacts
and their events), Bullet's own step is btDiscreteDynamicsWorld::stepSimulation inside it; both
are inclusive counts, so the ratio is what our side adds to Bullet's.
"""
import json
import re
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OURS = 'engine::PhysicsWorld::FixedStep(float)'
BULLET = 'btDiscreteDynamicsWorld::stepSimulation(float, int, float)'
ENV = dict(os.environ, GV_LOG_LEVEL='warn')


def counted(cmd, workdir, name):
    """Total instructions of a program; the calls of our step and of Bullet's, as
    (instructions, calls, caller) rows."""
    out = os.path.join(workdir, name + '.callgrind')
    subprocess.run(['valgrind', '--tool=callgrind', f'--callgrind-out-file={out}', *cmd], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=ENV, cwd=workdir, check=True)
    text = subprocess.run(['callgrind_annotate', '--tree=caller', '--inclusive=yes', '--threshold=100', out],
                          capture_output=True, text=True, check=True).stdout
    os.remove(out)
    found = {'total': 0, 'ours': [], 'bullet': []}
    callers = []
    for line in text.splitlines():
        m = re.match(r'\s*([0-9,]+) \([ 0-9.]+%\)\s+([<*])\s+\S*?:(.*?)(?: \(([0-9,]+)x\))?(?: \[.*)?$', line)
        if not m:
            if 'PROGRAM TOTALS' in line:
                found['total'] = int(line.split()[0].replace(',', ''))
            callers = []
            continue
        count, mark, fn, calls = int(m[1].replace(',', '')), m[2], m[3], int((m[4] or '0').replace(',', ''))
        if mark == '<':
            callers.append((count, calls, fn))
        elif fn in (OURS, BULLET):
            key = 'ours' if fn == OURS else 'bullet'
            if sum(n for n, _, _ in callers) > sum(n for n, _, _ in found[key]):  # not a part of it inlined from a header
                found[key] = callers
            callers = []
    return found


def step_ratio(c):
    """Our step over Bullet's own step inside it, both summed over the run."""
    ours = sum(n for n, _, _ in c['ours'])
    inside = sum(n for n, _, fn in c['bullet'] if fn.startswith('engine::'))
    return ours, inside


def solutions():
    with open(os.path.join(ROOT, 'assets', 'levels', 'solutions.json')) as f:
        return json.load(f)


def level_runs(build, levels=None):
    """{level: counts} of each shipped level's solution run."""
    sim = os.path.join(build, 'app', 'gulliver-sim')
    todo = [s for s in solutions() if not levels or s['level'] in levels]
    with tempfile.TemporaryDirectory(prefix='gulliver-instr-') as work, \
            ThreadPoolExecutor(max_workers=int(os.environ.get('GV_JOBS', 0)) or os.cpu_count() or 1) as pool:
        got = pool.map(lambda s: counted([sim, '--level', str(s['level']), '--size', s['size']], work,
                                         f'level{s["level"]}'), todo)
        return {s['level']: c for s, c in zip(todo, got)}


def physics_bench(build):
    """Instructions per step of bench_physics_step's engine scene and of the same bodies in a
    plain Bullet world (settling steps included in both)."""
    prog = os.path.join(build, 'bench', 'bench_physics_step')
    with tempfile.TemporaryDirectory(prefix='gulliver-instr-') as work:
        c = counted([prog, '--benchmark_min_time=0.05'], work, 'physics')
    ours = sum(n for n, _, _ in c['ours']) / sum(k for _, k, _ in c['ours'])
    bare = [(n, k) for n, k, fn in c['bullet'] if not fn.startswith('engine::')]
    return ours, sum(n for n, _ in bare) / sum(k for _, k in bare)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'bench'))
    levels = {int(a) for a in sys.argv[2:]}
    runs = level_runs(build, levels)
    ours = bullet = 0
    for level, c in sorted(runs.items()):
        o, b = step_ratio(c)
        ours, bullet = ours + o, bullet + b
        print(f'level {level:2d}: {c["total"] / 1e9:.3f} G instructions, physics step {o / b:.3f}x Bullet\'s')
    total = sum(c['total'] for c in runs.values())
    print(f'all {len(runs)}: {total / 1e9:.2f} G instructions, physics step {ours / bullet:.3f}x Bullet\'s '
          f'({ours / 1e9:.2f} G against {bullet / 1e9:.2f} G)')
    if not levels:
        o, b = physics_bench(build)
        print(f'bench_physics_step: {o:,.0f} instructions a step against {b:,.0f} for bare Bullet: {o / b:.3f}x')


if __name__ == '__main__':
    main()
