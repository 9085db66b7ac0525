#!/usr/bin/env python3
"""Runs the benchmarks of a Release build and prints one Markdown table (bench.sh calls it).

    python3 bench/table.py BUILD_DIR [RUNS]

Times are medians of RUNS runs after a warm-up; a shared machine's load shows in the last line.
"""
import gzip
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import instructions

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'bench'))
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
GAME = os.path.join(BUILD, 'app', 'gulliver')
SIM = os.path.join(BUILD, 'app', 'gulliver-sim')
HEAVY_LEVEL = 35  # the level with the most pieces flying: the memory runs play it
RENDER_LEVEL = 7  # bench_render_run's
ENV = dict(os.environ, GV_LOG_LEVEL='info', LP_NUM_THREADS='2')
ENV.setdefault('SDL_VIDEODRIVER', 'offscreen')
rows = []


def row(what, figure):
    rows.append((what, figure))
    print(f'  {what}: {figure}', file=sys.stderr, flush=True)


def solutions():
    with open(os.path.join(ROOT, 'assets', 'levels', 'solutions.json')) as f:
        return json.load(f)


def gbench(name, *args, env=None):
    """A Google Benchmark program's results by benchmark name (its aggregates: the median)."""
    out = subprocess.run([os.path.join(BUILD, 'bench', name), '--benchmark_format=json', *args],
                         capture_output=True, text=True, env=env or ENV, check=True).stdout
    found = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('aggregate_name', 'median') == 'median':
            found[b.get('run_name', b['name'])] = b
    return found


def measured(cmd):
    """Wall and CPU seconds, peak RSS in KiB, stdout of one process."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=ENV, cwd=tempfile.gettempdir())
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    if status != 0:
        raise RuntimeError(f'{cmd[0]} failed ({status})')
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out


def peak_rss(cmd):
    """Peak RSS in KiB of one process, as GNU time reads it. A child forked from this Python
    process starts with Python's high-water mark, which hides any peak below it (the simulator's)."""
    with tempfile.NamedTemporaryFile('r') as f:
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', f.name, *cmd], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=ENV, cwd=tempfile.gettempdir(), check=True)
        return int(f.read().split()[-1])


def headless_runs(counts):
    worst = None
    for s in solutions():
        cmd = [SIM, '--level', str(s['level']), '--size', s['size']]
        walls, cpus, out = [], [], ''
        for i in range(RUNS + 1):
            wall, cpu, _, out = measured(cmd)
            if i:
                walls.append(wall)
                cpus.append(cpu)
        report = json.loads(out)
        game = report['endTime'] + 2.1 if report['endTime'] is not None else 120  # the result, then the sim stops
        wall, cpu = statistics.median(walls), statistics.median(cpus)
        times = game / wall
        worst = times if worst is None else min(worst, times)
        c = counts[s['level']]
        ours, bullet = instructions.step_ratio(c)
        row(f'Level {s["level"]} headless, its solution ({report["result"]})',
            f'{game:.1f} s of game in {wall * 1000:.0f} ms: **{times:.0f}x** real time ({game / cpu:.0f}x per CPU second); '
            f'{c["total"] / 1e9:.3f} G instructions, physics step {ours / bullet:.2f}x Bullet\'s')
    return worst


def cold_start(data_dir):
    """Milliseconds from starting the game to its log line of the first frame on screen."""
    # The window of earlier tables: without a size it would fit whatever display the machine has.
    cmd = [GAME, '--data-dir', data_dir, '--frames', '1', '--width', '540', '--height', '960']
    times, gl = [], ''
    for i in range(2 * RUNS + 1):
        t0 = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=ENV)
        seen = None
        for line in p.stderr:
            if 'Window ' in line and ' GL ' in line:
                gl = line.split(' GL ', 1)[1].strip()
            if 'First frame on screen' in line and seen is None:
                seen = time.perf_counter() - t0
        p.wait()
        if seen is None:
            raise RuntimeError('the game never logged its first frame')
        if i:
            times.append(seen * 1000)
    return statistics.median(times), gl


def heap_split(recording):
    """Peak bytes of the heap the program's own code holds and of the GL driver's, from a heaptrack
    recording. An allocation is the driver's when the innermost of our functions on its stack is one
    that calls into GL or makes the window, or when only a library's start-up code is on it."""
    gl = re.compile(r'SdlWindow|GlRenderer|\(anonymous namespace\)::Compile\(|\(anonymous namespace\)::Link\(|'
                    r'CreateGlRenderer|CreateSdlWindow')
    if recording.endswith('.zst'):
        text = subprocess.run(['zstd', '-dc', recording], capture_output=True, text=True, check=True).stdout
    else:
        with gzip.open(recording, 'rt') as f:
            text = f.read()
    strings, ips, traces, allocs = [None], [0], [(0, 0)], []
    lines = text.splitlines()
    for line in lines:
        k = line[:1]
        if k == 's':
            rest = line[2:]
            strings.append(rest.split(' ', 1)[1] if ' ' in rest else '')
        elif k == 'i':
            f = line[2:].split()
            ips.append(int(f[2], 16) if len(f) > 2 else 0)
        elif k == 't':
            a, b = line[2:].split()
            traces.append((int(a, 16), int(b, 16)))
        elif k == 'a':
            a, b = line[2:].split()
            allocs.append((int(a, 16), int(b, 16)))
    kinds = {}

    def kind(t):
        if t not in kinds:
            chain, x = [], t
            while x:
                ip, x = traces[x]
                chain.append(strings[ips[ip]] if ips[ip] else '')
            ours = [f for f in chain if 'engine::' in f or 'gulliver::' in f]  # innermost first
            if ours:
                kinds[t] = 'driver' if gl.search(ours[0]) else 'own'
            else:
                kinds[t] = 'driver' if any('_dl_' in f or 'dlopen' in f for f in chain) else 'own'
        return kinds[t]

    of = [kind(t) for _, t in allocs]
    live = {'own': 0, 'driver': 0}
    peak = {'own': 0, 'driver': 0}
    for line in lines:
        k = line[:1]
        if k != '+' and k != '-':
            continue
        i = int(line[2:], 16)
        live[of[i]] += allocs[i][0] if k == '+' else -allocs[i][0]
        peak[of[i]] = max(peak[of[i]], live[of[i]])
    return peak


def heaptracked(cmd, workdir):
    out = os.path.join(workdir, 'heap')
    subprocess.run(['heaptrack', '-o', out, *cmd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV, check=True)
    for ext in ('.zst', '.gz'):
        if os.path.exists(out + ext):
            return heap_split(out + ext)
    raise RuntimeError('heaptrack wrote no recording')


def main():
    load_before = os.getloadavg()[0]
    work = tempfile.mkdtemp(prefix='gulliver-bench-')
    try:
        print('Measuring (this takes a few minutes)...', file=sys.stderr)
        b = gbench('bench_engine_frame', '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true')
        row('Engine frame, 1,000 objects with an Update', f'{b["BM_EngineFrame1000"]["real_time"]:.2f} us')
        b = gbench('bench_physics_step', '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true')
        ours, bare = b['BM_PhysicsStep']['real_time'], b['BM_BareBulletStep']['real_time']
        row('Physics step of a level-sized scene, contacts sent', f'{ours:.1f} us against {bare:.1f} us for bare Bullet: '
            f'**{ours / bare:.2f}x**')
        b = gbench('bench_level_build', '--benchmark_filter=BM_BuildLargestLevel$', '--benchmark_repetitions=5',
                   '--benchmark_report_aggregates_only=true')
        row('Largest level built (Level_30), its objects made and its first frame',
            f'{b["BM_BuildLargestLevel"]["real_time"]:.2f} ms')
        counts = instructions.level_runs(BUILD)
        worst = headless_runs(counts)
        row('Headless runs, the slowest level', f'**{worst:.0f}x** real time')
        total = sum(c['total'] for c in counts.values())
        ours = sum(instructions.step_ratio(c)[0] for c in counts.values())
        bullet = sum(instructions.step_ratio(c)[1] for c in counts.values())
        row(f'All {len(counts)} solution runs by instruction count (callgrind)',
            f'**{total / 1e9:.2f} G** instructions; our physics step **{ours / bullet:.3f}x** Bullet\'s own step inside it '
            f'({ours / 1e9:.2f} G against {bullet / 1e9:.2f} G)')
        o, b = instructions.physics_bench(BUILD)
        row('Physics step of bench_physics_step by instruction count (callgrind)',
            f'{o / 1000:.0f} k instructions a step against {b / 1000:.0f} k for bare Bullet: **{o / b:.3f}x**')
        means, p95s, tris = [], [], 0
        for _ in range(3):
            r = gbench('bench_render_run')['BM_RenderLevelRun/iterations:1/real_time']
            means.append(r['mean_ms'])
            p95s.append(r['p95_ms'])
            tris = r['triangles']
        row(f'Rendered frame, level {RENDER_LEVEL}\'s run at 540 x 960, software GL on two threads',
            f'mean **{statistics.median(means):.2f} ms**, p95 **{statistics.median(p95s):.2f} ms** ({tris:.0f} triangles)')
        data = os.path.join(work, 'data')
        os.makedirs(data)
        cold, gl = cold_start(data)
        row('Cold start to the first frame on screen (a second start: the record exists)', f'**{cold:.0f} ms**')
        heavy = next(s for s in solutions() if s['level'] == HEAVY_LEVEL)
        sim_cmd = [SIM, '--level', str(HEAVY_LEVEL), '--size', heavy['size']]
        game_cmd = [GAME, '--data-dir', data, '--level', str(HEAVY_LEVEL), '--size', heavy['size'], '--frames', '3600',
                    '--ads', 'off', '--width', '540', '--height', '960']
        sim_rss = statistics.median(peak_rss(sim_cmd) for _ in range(RUNS))
        game_rss = statistics.median(peak_rss(game_cmd) for _ in range(3))
        row(f'Peak RSS, level {HEAVY_LEVEL} played through', f'game {game_rss / 1024:.1f} MiB, simulator **{sim_rss / 1024:.1f} MiB**')
        sim_heap = heaptracked(sim_cmd, work)
        game_heap = heaptracked(game_cmd, work)
        row(f'Peak heap, level {HEAVY_LEVEL} played through (heaptrack)',
            f'game\'s own **{game_heap["own"] / 1048576:.1f} MiB** (the GL driver\'s {game_heap["driver"] / 1048576:.1f} MiB '
            f'apart), simulator {(sim_heap["own"] + sim_heap["driver"]) / 1048576:.1f} MiB')
        row('Binary sizes (Release)', f'gulliver {os.path.getsize(GAME) / 1048576:.1f} MiB, '
            f'gulliver-sim {os.path.getsize(SIM) / 1048576:.1f} MiB')
    finally:
        shutil.rmtree(work, ignore_errors=True)

    cpu = platform.processor() or platform.machine()
    try:
        with open('/proc/cpuinfo') as f:
            cpu = next(l.split(':', 1)[1].strip() for l in f if l.startswith('model name'))
    except (OSError, StopIteration):
        pass
    with open('/proc/meminfo') as f:
        mem = int(next(l.split()[1] for l in f if l.startswith('MemTotal'))) / 1048576
    print(f'| Measured | On {cpu}, {os.cpu_count()} threads, {mem:.0f} GiB |')
    print('| --- | --- |')
    for what, figure in rows:
        print(f'| {what} | {figure} |')
    print(f'\nLinux {platform.release()}, {gl or "GL unknown"}; medians of {RUNS} runs; load average '
          f'{load_before:.1f} at the start, {os.getloadavg()[0]:.1f} at the end.')


if __name__ == '__main__':
    main()
