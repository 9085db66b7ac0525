#!/usr/bin/env python3
"""custom_levels.py GULLIVER GULLIVER_SIM ASSETS SCHEMA: the level format and levels of one's own.

- Every shipped level, and a level saved by the editor's own buttons in the game, validates
  against docs/level.schema.json.
- That save, sent to a friend as Level_from_a_friend.json, plays with `gulliver FILE.json` (on a
  copy of the record: the friend's progress stays), and its share code comes back byte for byte
  through `gulliver --import`; a file that breaks the rules is refused with the reason.
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

import jsonschema


def run(args, env, timeout=300):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def main():
    game, sim, assets, schema_path = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), sys.argv[4]
    schema = json.loads(pathlib.Path(schema_path).read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []

    def validate(path):
        errors = list(validator.iter_errors(json.loads(pathlib.Path(path).read_text())))
        for e in errors[:3]:
            failures.append(f"{path}: {e.message} at {list(e.absolute_path)}")
        return not errors

    shipped = sorted((assets / "levels").glob("Level_*.json"))
    if len(shipped) != 35:
        failures.append(f"{len(shipped)} shipped levels found")
    for f in shipped:
        validate(f)
    # The schema is no blank cheque: what the reader refuses, it refuses too.
    level = json.loads(shipped[0].read_text())
    for what, bad in [("16 entries", level[:16]), ("kind 4", level[:9] + [{"index": 10, "obstruct": [4]}] + level[10:]),
                      ("a value not an integer", [{"index": 1, "obstruct": [2.5]}] + level[1:]),
                      ("no chest", level[:5] + [{"index": 6, "obstruct": []}] + level[6:])]:
        if validator.is_valid(bad):
            failures.append(f"the schema takes a level with {what}")

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=str(tmp / "state"))
        # The designer: a bridge early on the road, saved, then played at once, too big for the
        # bridge (the fall ends the run soon; --levels 1 quits at its result). Taps are real
        # seconds of the scene, sizes game seconds of the play scene.
        designer = tmp / "designer"
        r = run([game, "--scene", "authoring", "--data-dir", str(designer), "--mute", "--width", "180",
                 "--tap", "0.3:kindBridge,0.5:row_8,0.7:btnSaveLevel,0.9:btnPlay",
                 "--size", "1:8", "--levels", "1", "--frames", "20000"], env)
        saved = designer / "levels" / "new_level.json"
        if r.returncode != 0 or not saved.exists():
            failures.append(f"the editor's session: exit {r.returncode}, {saved} {'is' if saved.exists() else 'is not'} there: "
                            f"{r.stderr[-1500:]}")
            saved = None
        elif validate(saved) and json.loads(saved.read_text())[14]["obstruct"] != [3]:
            failures.append(f"the bridge is not in the save: {saved.read_text()}")

        if saved:
            friend = tmp / "inbox" / "Level_from_a_friend.json"
            friend.parent.mkdir()
            friend.write_bytes(saved.read_bytes())
            mine = tmp / "friend"
            r = run([game, str(friend), "--data-dir", str(mine), "--mute", "--width", "180", "--frames", "120"], env)
            log = r.stderr + "".join(p.read_text(errors="replace") for p in (tmp / "state").rglob("*.log"))
            if r.returncode != 0:
                failures.append(f"gulliver {friend.name}: exit {r.returncode}: {r.stderr[-1500:]}")
            if f"Playing {friend} as level 2" not in log:
                failures.append(f"the log does not say the friend's level was played: {log[-1500:]}")

            code = run([sim, "--export", str(saved)], env).stdout.strip()
            r = run([game, "--import", code, "--data-dir", str(mine), "--frames", "5", "--mute"], env)
            kept = mine / "levels" / "shared_level.json"
            if r.returncode != 0 or "shared_level.json" not in r.stdout:
                failures.append(f"gulliver --import: exit {r.returncode}: {r.stdout} {r.stderr[-1500:]}")
            elif kept.read_bytes() != saved.read_bytes():
                failures.append("the imported level is not the bytes exported")

        bad = tmp / "Level_with_a_wall_at_the_start.json"
        level[1] = {"index": 2, "obstruct": [1]}
        bad.write_text(json.dumps(level))
        r = run([game, str(bad), "--data-dir", str(tmp / "refused"), "--frames", "5"], env)
        if r.returncode != 2 or "the wall at 1" not in r.stderr or "not played" not in r.stderr:
            failures.append(f"a level breaking the rules: exit {r.returncode}: {r.stderr[-800:]}")
        r = run([game, "--import", "GV1.broken", "--data-dir", str(tmp / "refused"), "--frames", "5"], env)
        if r.returncode != 2 or "The code is refused" not in r.stderr:
            failures.append(f"a damaged code: exit {r.returncode}: {r.stderr[-800:]}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
