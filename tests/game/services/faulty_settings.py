#!/usr/bin/env python3
"""faulty_settings.py GULLIVER ASSETS: with a services.json that cannot be read the game says so
and runs with no ad network at all: the loading scene hands over at once, as with "adNetwork":
"none", rather than waiting out the fallback for ads that cannot come."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "install"))
from png_check import read_png  # noqa: E402


def main():
    game, assets = sys.argv[1], pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        mine = tmp / "assets"
        shutil.copytree(assets, mine)  # a copy: the resource reader takes regular files only
        (mine / "services.json").write_text('{"adNetwork": "test", ')  # cut short
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=str(tmp / "state"))
        shot = tmp / "shot.png"
        # 300 frames of 1/60 s: 5 s of game, half the loading scene's fallback.
        r = subprocess.run([game, "--assets", str(mine), "--data-dir", str(tmp / "data"), "--frames", "300",
                            "--screenshot", str(shot)], env=env, capture_output=True, text=True, timeout=300)
        failures = []
        if r.returncode != 0:
            failures.append(f"exit {r.returncode}: {r.stderr[-2000:]}")
        if "services.json" not in r.stderr:
            failures.append(f"the log does not name services.json: {r.stderr[-2000:]}")
        if shot.exists():
            w, h, px = read_png(str(shot))
            # Along the top the loading scene shows its plain sky; the home screen its LEVEL badge.
            top = [px(x, 50) for x in (230, 250, 290, 310)]
            if all(abs(p[0] - 163) < 16 and abs(p[1] - 198) < 16 and p[2] > 235 for p in top):
                failures.append(f"still on the loading scene at frame 300 (the top row is {top})")
        elif r.returncode == 0:
            failures.append("no screenshot written")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
