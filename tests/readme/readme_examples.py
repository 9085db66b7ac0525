#!/usr/bin/env python3
"""readme_examples.py BUILD SOURCE [BENCH=ON|OFF]: the commands of README.md, each run here (with BUILD for
build/release) or by the test named beside it, and each shown to do what the README says of it.

A command in the README that this file does not know fails the test, and so does one this file
knows that the README no longer has: a new or changed example comes with its check. The flag lists
of the game (Game flags) and of the simulator (Simulator) must name exactly the flags each
program's --help lists.
"""
import glob
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
from png_check import read_png  # noqa: E402

BUILD, SOURCE = (os.path.abspath(p) for p in sys.argv[1:3])
BENCH_BUILT = (sys.argv[3] if len(sys.argv) > 3 else "ON") == "ON"  # -DGV_BUILD_BENCH=OFF builds none
README = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
WORK = tempfile.mkdtemp(prefix="gv-readme-")
HOME = os.path.join(WORK, "home")
os.makedirs(HOME)
failures = []


def fail(command, why):
    failures.append(f"{command}\n    {why}")


# The programs as a new user runs them: a home of their own (its default data, state and config
# folders), no display.
ENV = {k: v for k, v in os.environ.items()
       if k not in ("XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY")}
ENV.update(HOME=HOME, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", GV_LOG_LEVEL="warn")


def run(command, cwd=None, timeout=600):
    """Runs a README command in bash, build/release/ standing for BUILD."""
    line = command.replace("build/release/", BUILD + "/")
    return subprocess.run(["bash", "-c", line], cwd=cwd or WORK, env=ENV, capture_output=True, text=True,
                          timeout=timeout)


def ok(command, **kw):
    r = run(command, **kw)
    if r.returncode != 0:
        fail(command, f"exit {r.returncode}: {r.stderr.strip()[-600:]}")
        return None
    return r


def report(command, **kw):
    r = ok(command, **kw)
    if r is None:
        return None
    try:
        return json.loads(r.stdout)
    except json.JSONDecodeError as e:
        fail(command, f"no JSON report ({e}): {r.stdout[:300]}")
        return None


def whats(run_report):
    return [e["what"] for e in run_report["events"]]


def expect(command, cond, why):
    if not cond:
        fail(command, why)


def fresh_dir(name):
    d = os.path.join(WORK, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


# --- The commands, each with its check -----------------------------------------------------------

def check_run_sh(c):
    # Its Release build takes minutes: the script is read, the game it starts is run below.
    text = open(os.path.join(SOURCE, "run.sh")).read()
    expect(c, 'exec build/release/app/gulliver "$@"' in text, "run.sh does not start the game with the flags given")


def check_run_sh_frames(c):
    # run.sh's own build is left to CI's first steps; its game, one frame, here.
    out = fresh_dir("one-frame")
    r = ok(f"build/release/app/gulliver --data-dir {out} --frames 1")
    if r is not None:
        expect(c, os.path.exists(os.path.join(out, "prefs.sqlite")), "one frame of the game saved no record")


def check_test_sh(c):
    # This test is one of those ./test.sh runs; here its flags.
    r = ok("./test.sh --help", cwd=SOURCE)
    if r is not None:
        expect(c, "--quick" in r.stdout, f"./test.sh --help does not name --quick: {r.stdout}")
    bad = run("./test.sh --bogus", cwd=SOURCE)
    expect(c, bad.returncode == 2, f"./test.sh --bogus exits {bad.returncode}, not 2")


def check_gv_jobs(c):
    r = ok("source scripts/deps.sh && GV_JOBS=2 gv_jobs", cwd=SOURCE)
    if r is not None:
        expect(c, r.stdout.strip() == "2", f"GV_JOBS=2 gives {r.stdout.strip()} jobs")


def check_package_sh(c):
    # The packages' build, lintian and the rest: the debian_package test (tests/install/installed.sh package).
    r = ok("./package.sh --help", cwd=SOURCE)
    if r is not None:
        expect(c, "gulliver_<version>_<arch>.deb" in r.stdout, f"./package.sh --help: {r.stdout}")


def check_apt_install(c):
    pass  # the debian_package test: apt-get --simulate installs the .deb, its libraries resolved


def check_apt_remove(c):
    pass  # not run: it would take away an installed game of this machine


def check_screenshot(c):
    shot = os.path.join(WORK, "run.png")
    if ok(c, timeout=300) is None:
        return
    try:
        w, h, px = read_png(shot)
    except (OSError, ValueError) as e:
        fail(c, f"run.png: {e}")
        return
    expect(c, (w, h) == (540, 960), f"run.png is {w} x {h}")
    # The run under way: the size slider's bar filled orange to the runner's size 10 (the loading
    # scene, the home display and an ad over them show none there), the sky above the road.
    bar = [px(x, 830) for x in (200, 300, 380)]
    expect(c, all(p[0] > 230 and 150 < p[1] < 210 and p[2] < 80 for p in bar), f"no size-10 slider bar: {bar}")
    sky = px(270, 250)
    expect(c, sky[2] > 150 and sky[0] < sky[2], f"no sky at the top: {sky}")  # any theme's sky, not the dark loading scene


def check_lang(c):
    # German, not English: the catalogue is found and the picture differs from the English one
    # (the daily button's word); an unknown language is English with one log line.
    r = ok(c, timeout=300)
    if r is None:
        return
    expect(c, "the game is in English" not in r.stderr, f"no German: {r.stderr[-400:]}")
    english = ok(c.replace("--lang de", "--lang en").replace("de.png", "en.png"), timeout=300)
    unknown = ok(c.replace("--lang de", "--lang xx").replace("de.png", "xx.png"), timeout=300)
    if english is None or unknown is None:
        return
    try:
        de, en = read_png(os.path.join(WORK, "de.png")), read_png(os.path.join(WORK, "en.png"))
    except (OSError, ValueError) as e:
        fail(c, f"de.png or en.png: {e}")
        return
    expect(c, de[:2] == (540, 960), f"de.png is {de[0]} x {de[1]}")
    differ = sum(de[2](x, y) != en[2](x, y) for y in range(525, 570, 2) for x in range(405, 525, 2))
    expect(c, differ > 50, f"the German picture's daily button is the English one ({differ} pixels differ)")
    lines = [l for l in unknown.stderr.splitlines() if "Language" in l]
    expect(c, len(lines) == 1 and '"xx" is not one the game has' in lines[0], f"--lang xx said: {lines}")


def check_shop(c):
    r = report(c)
    if r is None:
        return
    w = whats(r)
    expect(c, not any(x.startswith(("tap ignored", "tap ambiguous")) for x in w), f"taps missed: {w}")
    expect(c, w.count("tap btnWatchAds") == 2 and "panel hidden ShopPanel" in w, f"the shop's taps: {w}")
    expect(c, r["result"] == "win", f"the level ends in {r['result']}")
    # The same session with a data folder: the blue colour (item 1) bought and worn.
    data = fresh_dir("shop-data")
    if report(c + f" --data-dir {data}") is None:
        return
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    try:
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    except sqlite3.Error as e:
        fail(c, f"the record cannot be read: {e}")
        return
    finally:
        db.close()
    record = json.loads(rows.get("gamedata", "{}"))
    expect(c, record.get("selectedColorID") == 1 and 1 in record.get("havingColor", []),
           f"blue is not bought and worn: {record}")
    # Two ads of +250, the colour's price, the level's 300.
    price = json.load(open(os.path.join(SOURCE, "assets", "shop.json")))
    expect(c, r["record"]["userDiamond"] == 500 - colour_price(price, 1) + 300, f"coins: {r['record']}")


def colour_price(shop, item):
    return shop["bodyColors"][item]["value"]


LEVEL_CHECK = "build/release/app/gulliver-sim --check ~/.local/share/gulliver/levels/new_level.json --level 2"
found_schedule = []


def check_check(c):
    # A level made in the editor as the README's steps say: a wall chosen, a row pressed, SAVE LEVEL.
    shots = fresh_dir("editor")
    if ok("build/release/app/gulliver --scene authoring --frames 400 "
          f"--screenshot {shots}/editor.png --tap 0.2:kindWall,0.4:row_14,0.8:btnSaveLevel") is None:
        return
    if not os.path.exists(os.path.join(HOME, ".local/share/gulliver/levels/new_level.json")):
        fail(c, "the editor saved no ~/.local/share/gulliver/levels/new_level.json")
        return
    r = ok(c)
    if r is None:
        return
    lines = r.stdout.strip().splitlines()
    expect(c, lines and lines[-1] == "pass", f"the check says: {lines[-3:]}")
    m = re.search(r"^wins with (\S+) in ", r.stdout, re.M)
    expect(c, m is not None, f"no schedule found: {r.stdout[:400]}")
    if m:
        found_schedule.append(m.group(1))


def check_replay(c):
    # "... which `gulliver-sim --level-file FILE --level 2 --size SCHEDULE` replays": it wins.
    if not found_schedule:
        fail(c, "no schedule from the --check above to replay")
        return
    level = os.path.join(HOME, ".local/share/gulliver/levels/new_level.json")
    r = report(f"build/release/app/gulliver-sim --level-file {level} --level 2 --size {found_schedule[0]}")
    if r is not None:
        expect(c, r["result"] == "win", f"the found schedule replays to {r['result']}")


def check_level4(c):
    r = report(c)
    if r is None:
        return
    w = whats(r)
    expect(c, r["result"] == "dead" and w.count("grow") == 2, f"{r['result']}: {w}")
    expect(c, w.index("wall broken") < w.index("bridge balance lost") < w.index("fall"), f"the order: {w}")


def check_level_file(c):
    # my_level.json: a level file of one's own; here a copy of a shipped one.
    d = fresh_dir("own-level")
    shutil.copy(os.path.join(SOURCE, "assets/levels/Level_2.json"), os.path.join(d, "my_level.json"))
    r = report(c, cwd=d)
    if r is not None:
        expect(c, r["file"].endswith("my_level.json") and r["result"] in ("win", "lose", "dead", "timeout"),
               f"{r['file']}: {r['result']}")


def check_validate(c):
    r = ok(c)
    if r is not None:
        rows = [line for line in r.stdout.splitlines() if re.match(r"^\d+ ", line)]
        expect(c, len(rows) == 35 and all(line.endswith(" ok") for line in rows), f"rows: {rows}")
        expect(c, r.stdout.rstrip().endswith("all levels pass"), r.stdout[-200:])


def check_shop_and_back(c):
    r = report(c)
    if r is not None:
        w = whats(r)
        expect(c, "panel shown ShopPanel" in w and "panel hidden ShopPanel" in w and
               not any(x.startswith("tap ignored") for x in w), f"the shop's taps: {w}")
        expect(c, r["result"] == "win", f"the level ends in {r['result']}")


def check_five_levels(c):
    r = report(c)
    if r is None:
        return
    runs = r.get("runs", [])
    expect(c, [x["level"] for x in runs] == [1, 2, 3, 4, 5] and all(x["result"] == "win" for x in runs) and
           "stopped" not in r, f"levels {[(x['level'], x['result']) for x in runs]}, stopped: {r.get('stopped')}")
    if len(runs) >= 4:
        expect(c, "tap ProgressPanel/btnNoClaim" in whats(runs[3]), f"level 4: {whats(runs[3])}")
    for x in runs[:4]:
        expect(c, "tap ProgressPanel/btnNoThank" in whats(x) and "coins +100" in whats(x), f"level {x['level']}: {whats(x)}")


def check_ads_session(c):
    r = report(c)
    if r is None:
        return
    runs = r.get("runs", [])
    if len(runs) != 3 or "stopped" in r:
        fail(c, f"{len(runs)} play scenes, stopped: {r.get('stopped')}")
        return
    first, second = whats(runs[0]), whats(runs[1])
    paid = [int(x[len("coins +"):]) for x in first if x.startswith("coins +")]
    expect(c, "tap btnWatchAds" in first and paid and paid[0] in (200, 300, 400, 500), f"level 1: {first}")
    expect(c, "tap btnNoThank" in second and "coins +100" in second, f"level 2: {second}")
    expect(c, any(a["kind"] == "rewarded" and a["what"] == "reward" for a in r["ads"]), "no reward paid")


def check_bench_sh(c):
    # Minutes of Release build and timings: its programs are checked below, its flags here.
    r = ok("./bench.sh --help", cwd=SOURCE)
    if r is not None:
        expect(c, "--runs N" in r.stdout, r.stdout)


def check_web_sh(c):
    # Its emscripten build and the browser's tests are CI's web pass (.ci/run): its flags here.
    r = ok("./web.sh --help", cwd=SOURCE)
    if r is not None:
        expect(c, "--serve [PORT]" in r.stdout and "--test" in r.stdout, f"./web.sh --help: {r.stdout}")
    bad = run("./web.sh --bogus", cwd=SOURCE)
    expect(c, bad.returncode == 2, f"./web.sh --bogus exits {bad.returncode}, not 2")
    port = run("./web.sh --serve 70000", cwd=SOURCE)
    expect(c, port.returncode == 2, f"./web.sh --serve 70000 exits {port.returncode}, not 2")


def check_bench(c):
    name = c.split("/")[-1]
    path = os.path.join(BUILD, "bench", name)
    if not BENCH_BUILT:
        return
    if not os.access(path, os.X_OK):
        fail(c, f"{path} is not built")
        return
    if name == "bench_store_crash":
        ok(f"{path} 3")  # three kills; the suite's crash test kills it 40 times
    elif name in ("bench_soak", "bench_long_session"):
        r = run(f"{path} 1")  # a whole run takes minutes: its own usage answer shows it is there
        expect(c, r.returncode == 2 and f"usage: {name}" in r.stderr, r.stderr)
    else:
        r = ok(f"{path} --benchmark_list_tests")
        if r is not None:
            expect(c, r.stdout.strip() != "", "lists no benchmark")


def sanitized_build():
    cache = os.path.join(BUILD, "CMakeCache.txt")
    return os.path.exists(cache) and "CMAKE_BUILD_TYPE:STRING=Asan" in open(cache).read()


def check_instructions(c):
    # Every level under callgrind is a minute of cores: level 1 alone (about 3 s) shows the rows.
    # Valgrind cannot run a sanitizer's programs: the RelWithDebInfo pass checks this one.
    if sanitized_build():
        return
    r = ok(f"GV_JOBS=1 python3 {SOURCE}/bench/instructions.py build/release/ 1", cwd=SOURCE)
    if r is not None:
        expect(c, re.search(r"^level  1: [0-9.]+ G instructions, physics step [0-9.]+x Bullet's$", r.stdout, re.M)
               and "all 1: " in r.stdout, r.stdout)


def check_fuzz_long(c):
    # scripts/fuzz.sh for ten minutes a target; ./test.sh's full pass runs the same script 4 s each.
    text = open(os.path.join(SOURCE, "bench/fuzz_long.sh")).read()
    expect(c, 'exec scripts/fuzz.sh "${1:-600}"' in text, "bench/fuzz_long.sh does not run scripts/fuzz.sh")


def check_authoring(c):
    shots = fresh_dir("authoring")
    if "--edit" in c:
        shutil.copy(os.path.join(SOURCE, "assets/levels/Level_3.json"), os.path.join(shots, "my_level.json"))
    ok(f"build/release/app/{c} --frames 3 --screenshot {shots}/shot.png", cwd=shots)


def check_golden_update(c):
    # On a copy of tests/golden, so the stored reports stay as they are: it stores the same reports
    # again (the golden_runs test holds them to this build) and says there is no difference.
    copy = os.path.join(WORK, "golden")
    shutil.copytree(os.path.join(SOURCE, "tests/golden"), copy)
    line = c.replace("tests/golden/golden.py", os.path.join(copy, "golden.py")).replace("build/test/", BUILD + "/")
    if ok(line + f" --assets {SOURCE}/assets", timeout=1200) is None:
        return
    for name in sorted(os.listdir(os.path.join(SOURCE, "tests/golden/runs"))):
        stored = open(os.path.join(SOURCE, "tests/golden/runs", name)).read()
        again = open(os.path.join(copy, "runs", name)).read()
        expect(c, stored == again, f"--update wrote {name} anew with other contents")


RECORD = "build/release/app/gulliver-sim --level 4 --solution --record level4.json"
runs_dir = []


def check_record(c):
    # The session's report on stdout, the run's record in level4.json: a win, its sizes at steps.
    d = fresh_dir("record")
    r = report(c, cwd=d)
    if r is None:
        return
    runs_dir.append(d)
    run = json.load(open(os.path.join(d, "level4.json")))
    expect(c, r["result"] == "win" and run["result"] == "win" and run["levelId"] == "level 4"
           and len(run["sizes"]) == 5, f"{r['result']}, {run['result']}, {run['levelId']}, {run['sizes']}")


def check_sim_replay(c):
    if not runs_dir:
        fail(c, "no run from the --record above to replay")
        return
    r = report(c, cwd=runs_dir[0])
    if r is not None:
        expect(c, r["asRecorded"] is True and r["replayed"]["endStep"] == r["recorded"]["endStep"], json.dumps(r))


def check_game_replay(c):
    # "gulliver --replay FILE": the recorded win played in the window (offscreen here), a few frames.
    if not runs_dir:
        fail(c, "no run from the --record above to replay")
        return
    shots = fresh_dir("game-replay")
    ok(f"build/release/app/gulliver --replay {runs_dir[0]}/level4.json --frames 30 --screenshot {shots}/shot.png")


def check_daily(c):
    r = report(c)
    if r is not None:
        expect(c, r["date"] == "2027-01-04" and r["proof"]["check"] == "pass" and r["levelFile"].startswith("[")
               and 25 <= r["proof"]["winTime"] <= 60, json.dumps(r)[:400])


README_CODE = re.search(r"--import (GV1\.\S+) >", README).group(1) if "--import GV1." in README else ""
SHARED = os.path.join(HOME, ".local/share/gulliver/levels")


def check_designer_window(c):
    shots = fresh_dir("designer")
    ok(f"{c} --frames 3 --screenshot {shots}/shot.png")


def check_export(c):
    # Of the level the --check example saved (a wall at 29 on a new level): the README's code.
    r = ok(c)
    if r is not None:
        expect(c, r.stdout == README_CODE + "\n", f"the code printed is not the README's: {r.stdout[:300]}")


def check_import_to_file(c):
    d = fresh_dir("friend")
    if ok(c, cwd=d) is None:
        return
    got = open(os.path.join(d, "Level_from_a_friend.json"), "rb").read()
    expect(c, got == open(os.path.join(SHARED, "new_level.json"), "rb").read(), "not the bytes of the level exported")


def check_play_friend(c):
    # In the folder the --import above wrote the file to; a few frames of the level played.
    d = os.path.join(WORK, "friend")
    if ok(f"{c} --frames 3 --screenshot shot.png", cwd=d) is not None:
        expect(c, os.path.exists(os.path.join(d, "shot.png")), "no frame of it was drawn")


def check_import_to_editor(c):
    r = ok(f"{c} --frames 3 --screenshot {fresh_dir('imported')}/shot.png")
    kept = os.path.join(SHARED, "shared_level.json")
    if r is not None:
        expect(c, kept in r.stdout and os.path.exists(kept), f"not kept as {kept}: {r.stdout}")
        if os.path.exists(kept):
            expect(c, open(kept, "rb").read() == open(os.path.join(SHARED, "new_level.json"), "rb").read(),
                   "the level kept is not the one exported")


def covered_by(test):
    return lambda c: None  # run by another test of the suite, named in the table


CHECKS = {
    "./run.sh [game flags]": check_run_sh,
    "./run.sh --frames 1": check_run_sh_frames,
    "./test.sh [--quick]": check_test_sh,
    "GV_JOBS=2 ./test.sh": check_gv_jobs,
    "./package.sh": check_package_sh,
    "sudo apt-get install ./build/package/gulliver_*.deb": check_apt_install,
    "sudo apt-get remove gulliver": check_apt_remove,
    "cmake --install build/release --prefix DIR": covered_by("install_into_prefix, installed_game_plays_from_elsewhere"),
    "man gulliver": covered_by("installed_desktop_files_validate (each manual page rendered)"),
    'SDL_VIDEODRIVER=offscreen build/release/app/gulliver --level 7 --size "1:10" --ads off --frames 960 --screenshot run.png':
        check_screenshot,
    'build/release/app/gulliver-sim --level 1 --size 14:5.5 --ads fill=1,delay=0.5,length=2 --tap '
    '"0.2:btnShop,1.5:btnWatchAds,5:btnWatchAds,8.5:ItemShop#1/btnChose,9:ItemShop#1/btnChose,9.5:ShopPanel/btnBack"':
        check_shop,
    "SDL_VIDEODRIVER=offscreen build/release/app/gulliver --lang de --level 3 --frames 90 --screenshot de.png": check_lang,
    "gulliver --scene authoring": check_authoring,
    "gulliver --edit my_level.json": check_authoring,
    "gulliver-sim --check": covered_by("the --check example below"),
    "gulliver FILE.json": covered_by("custom_levels"),
    "build/release/app/gulliver --scene authoring": check_designer_window,
    "build/release/app/gulliver-sim --export ~/.local/share/gulliver/levels/new_level.json": check_export,
    f"build/release/app/gulliver-sim --import {README_CODE} > Level_from_a_friend.json": check_import_to_file,
    "build/release/app/gulliver Level_from_a_friend.json": check_play_friend,
    f"build/release/app/gulliver --import {README_CODE}": check_import_to_editor,
    LEVEL_CHECK: check_check,
    "gulliver-sim --level-file FILE --level 2 --size SCHEDULE": check_replay,
    'build/release/app/gulliver-sim --level 4 --size "0.5:5,6:8"': check_level4,
    'build/release/app/gulliver-sim --level-file my_level.json --drag "0.5:40,3:-80"': check_level_file,
    "build/release/app/gulliver-sim --validate": check_validate,
    'build/release/app/gulliver-sim --level 1 --tap "1:btnShop,2.5:ShopPanel/btnBack" --size "4:5.5"': check_shop_and_back,
    'build/release/app/gulliver-sim --levels 5 --solution --tap "4@44:ProgressPanel/btnNoClaim,45:ProgressPanel/btnNoThank"':
        check_five_levels,
    'build/release/app/gulliver-sim --levels 3 --solution --ads fill=1,delay=0.5,length=2 --tap "1@25:btnWatchAds,2@40:btnNoThank"':
        check_ads_session,
    "./bench.sh [--runs N]": check_bench_sh,
    "./web.sh": check_web_sh,
    "./web.sh --serve [PORT]": check_web_sh,
    "./web.sh --test": check_web_sh,
    "tests/golden/golden.py build/test/app/gulliver-sim": covered_by("golden_runs"),
    "tests/golden/golden.py build/test/app/gulliver-sim --update": check_golden_update,
    "bench/fuzz_long.sh": check_fuzz_long,
    RECORD: check_record,
    "build/release/app/gulliver-sim --replay level4.json": check_sim_replay,
    "gulliver --replay FILE": check_game_replay,
    "gulliver-sim --replay FILE": covered_by("the --replay example below"),
    "gulliver-sim --daily DATE": covered_by("the --daily example below"),
    "build/release/app/gulliver-sim --daily 2027-01-04": check_daily,
    "python3 bench/instructions.py build/release [LEVEL ...]": check_instructions,
}
for b in ("engine_frame", "store_flush", "physics_step", "level_build", "sim_run", "render_frame", "render_run",
          "culled_frame", "audio_mix", "pictures", "sound_bank", "store_crash", "soak", "long_session", "daily_level"):
    CHECKS[f"build/release/bench/bench_{b}"] = check_bench

# The order the checks run in: the --check example before the replay of what it found and the
# share code of the level it saved, the --record example before the replays of its run.
ORDER = [LEVEL_CHECK, "gulliver-sim --level-file FILE --level 2 --size SCHEDULE",
         "build/release/app/gulliver-sim --export ~/.local/share/gulliver/levels/new_level.json",
         f"build/release/app/gulliver-sim --import {README_CODE} > Level_from_a_friend.json",
         "build/release/app/gulliver Level_from_a_friend.json", f"build/release/app/gulliver --import {README_CODE}",
         RECORD, "build/release/app/gulliver-sim --replay level4.json", "gulliver --replay FILE"]


# --- The README's commands -----------------------------------------------------------------------

COMMAND_START = re.compile(r"^(\./|build/|bench/|tests/|scripts/|[A-Z_]+=\S* |sudo |cmake |python3 )")


def readme_commands():
    """The indented code lines that are commands (continuations joined, comments dropped), and the
    inline `gulliver ...`, `gulliver-sim ...`, `cmake --install ...` and `man ...` of the text."""
    commands = []
    lines = README.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        # (Layout's "tests/    GoogleTest, ..." names a folder, not a command.)
        if line.startswith("    ") and COMMAND_START.match(line[4:]) and not re.match(r"^[a-z]+/\s{2,}", line[4:]):
            text = line[4:]
            while text.rstrip().endswith("\\") and i + 1 < len(lines):
                i += 1
                text = text.rstrip()[:-1].rstrip() + " " + lines[i].strip()
            commands.append(re.sub(r"\s{2,}#.*$", "", text).strip())
        i += 1
    for m in re.finditer(r"`((?:gulliver|gulliver-sim|man) [^`]+|cmake --install [^`]+)`", README):
        commands.append(m.group(1).strip())
    seen = []
    for c in commands:
        if c not in seen:
            seen.append(c)
    return seen


def help_flags(program):
    r = subprocess.run([os.path.join(BUILD, "app", program), "--help"], env=ENV, capture_output=True, text=True)
    section = r.stdout.split("Options:", 1)[-1]
    return set(re.findall(r"^\s+(?:-h,)?(--[a-z-]+)", section, re.M))


def check_flag_lists():
    game_block = README.split("## Game flags", 1)[1].split("\n\n", 2)[1]
    listed = set(re.findall(r"^    (--[a-z-]+)", game_block, re.M)) | set(re.findall(r" (--height)\b", game_block))
    shown = help_flags("gulliver")
    if listed != shown:
        fail("## Game flags", f"the list and gulliver --help differ: only listed {sorted(listed - shown)}, "
             f"only in --help {sorted(shown - listed)}")
    sim_text = README.split("## Simulator", 1)[1].split("### Scripted sessions", 1)[0]
    flags_paragraph = sim_text.split("\nFlags: ", 1)[1].split("\n\n", 1)[0]
    listed = set(re.findall(r"`(--[a-z-]+)", flags_paragraph)) | {"--help"}
    shown = help_flags("gulliver-sim")
    if listed != shown:
        fail("## Simulator, Flags:", f"the list and gulliver-sim --help differ: only listed {sorted(listed - shown)}, "
             f"only in --help {sorted(shown - listed)}")


def main():
    commands = readme_commands()
    for c in commands:
        if c not in CHECKS:
            fail(c, "a README command that tests/readme/readme_examples.py does not check")
    for c in CHECKS:
        if c not in commands:
            fail(c, "checked here, but no longer in README.md: remove or change its check")
    for c in sorted((c for c in commands if c in CHECKS), key=lambda c: ORDER.index(c) if c in ORDER else -1):
        CHECKS[c](c)
    check_flag_lists()
    shutil.rmtree(WORK, ignore_errors=True)
    if failures:
        print(f"{len(failures)} README example(s) do not do what the README says:\n", file=sys.stderr)
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)
    print(f"{len(commands)} README commands checked")


main()
