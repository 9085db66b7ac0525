#!/usr/bin/env python3
"""Checks what browser_test.mjs brought back from headless Chromium: the pictures at their key
pixels, the store before and after the reload, the refused-storage message; prints the figures.

    tests/web/check_browser.py OUT
"""
import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import png  # noqa: E402

ORANGE, RED, WHITE, YELLOW = (255, 173, 77), (230, 74, 77), (255, 255, 255), (255, 214, 76)
# picture: [(what, x, y, colour)] in a 540 x 960 page
KEY_PIXELS = {
    "home.png": [("level 1's dot, lit", 106, 170, ORANGE), ("level 2's dot, not yet", 181, 170, WHITE),
                 ("the runner", 270, 560, RED), ("the road", 150, 700, WHITE),
                 ("the size slider's knob at the start", 140, 830, WHITE)],
    "run.png": [("the runner", 270, 560, RED), ("the knob moved right by the drag", 225, 830, WHITE), ("the slider's fill behind it", 190, 830, (255, 180, 40))],
    "win.png": [("a star", 195, 155, YELLOW), ("COMPLETE!", 270, 200, YELLOW), ("NO THANKS's coin", 310, 840, (77, 219, 255))],
    "reloaded.png": [("level 2's dot, lit", 181, 170, ORANGE), ("level 1's dot, done", 106, 170, (255, 194, 51)),
                     ("the runner", 270, 560, RED)],
}


def near(a, b, tol=40):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def record(path):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'gamedata'").fetchone()
    return json.loads(row[0]) if row else {}


def main():
    out = pathlib.Path(sys.argv[1])
    faults = []
    for name, checks in KEY_PIXELS.items():
        _, _, rows = png.read(out / name)
        for what, x, y, colour in checks:
            got = rows[y][x]
            if not near(got, colour):
                faults.append(f"{name}: {what} at ({x}, {y}) is {got}, not near {colour}")
    before, after = record(out / "before-reload.sqlite"), record(out / "after-reload.sqlite")
    if not after:
        faults.append("the reloaded page's store holds no game record: the progress was lost")
    if before.get("userLevel") != 2:
        faults.append(f"after winning level 1 the record is at level {before.get('userLevel')}, not 2")
    if not before.get("userDiamond"):
        faults.append("winning level 1 brought no coins")
    for key in ("userLevel", "userDiamond"):
        if after.get(key) != before.get(key):
            faults.append(f"the reload lost {key}: {before.get(key)} before, {after.get(key)} after")
    figures = json.loads((out / "figures.json").read_text())
    if "cannot be saved" not in figures.get("refusedNote", ""):
        faults.append(f"a browser without storage showed no message (note: {figures.get('refusedNote')!r})")
    frames = sorted(figures.get("frames", []))
    if frames:
        p = lambda q: frames[min(len(frames) - 1, int(q * len(frames)))]
        print(f"web browser: {len(frames)} frames, main-thread work median {p(0.5):.2f} ms, p95 {p(0.95):.2f} ms, "
              f"longest {frames[-1]:.1f} ms")
    print(f"web browser: first frame {figures.get('firstFrameMs')} ms after the page was asked for, "
          f"{figures.get('reloadFirstFrameMs')} ms after the reload; record at level {after.get('userLevel')} "
          f"with {after.get('userDiamond')} coins after the reload")
    for f in faults:
        print("web browser: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
