#!/usr/bin/env python3
"""Makes po/gulliver.pot from the player's texts: every text of assets/layout.json and every
Tr("...") / TrN("...", "...", n) in the game's code (game/ and app/; the editor stays English).

    scripts/make_pot.py            write po/gulliver.pot
    scripts/make_pot.py --check    fail, naming the difference, when the .pot is out of date or a
                                   po/*.po lacks a text, has a stale one or changes a placeholder
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKIP_DIRS = ("game/authoring",)
CALL = re.compile(r'\bTrN?\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)(?:,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))?')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
PLACEHOLDER = re.compile(r"\{[a-z]+\}")


def c_string(source):
    """The text of adjacent C string literals (\\n, \\", \\\\, \\xHH bytes, \\uHHHH)."""
    out = bytearray()
    for part in LITERAL.findall(source):
        i = 0
        while i < len(part):
            ch = part[i]
            if ch != "\\":
                out += ch.encode()
                i += 1
                continue
            nxt = part[i + 1]
            if nxt == "u":
                out += chr(int(part[i + 2:i + 6], 16)).encode()
                i += 6
            elif nxt == "x":
                m = re.match(r"[0-9a-fA-F]{1,2}", part[i + 2:])
                out.append(int(m.group(0), 16))
                i += 2 + len(m.group(0))
            else:
                out += {"n": b"\n", "t": b"\t", '"': b'"', "\\": b"\\"}[nxt]
                i += 2
    return out.decode()


def is_text(s):
    return sum(c.isalpha() for c in s) >= 2


def layout_texts():
    """(msgid, reference, comment) of every string in the layout file, leading spaces dropped."""
    path = ROOT / "assets/layout.json"
    lines = path.read_text().splitlines()
    found = []

    def walk(node, where):
        if isinstance(node, dict):
            for k, v in node.items():
                walk(v, where + [k])
        elif isinstance(node, str):
            text = node.lstrip(" ")
            if is_text(text):
                needle = json.dumps(node, ensure_ascii=False)
                line = next((i + 1 for i, l in enumerate(lines) if needle in l), 0)
                found.append((text, None, f"assets/layout.json:{line}", ".".join(where)))

    walk(json.loads(path.read_text()), [])
    return found


def code_texts():
    found = []
    for top in ("game", "app"):
        for path in sorted((ROOT / top).rglob("*")):
            rel = path.relative_to(ROOT).as_posix()
            if path.suffix not in (".cpp", ".h") or rel.startswith(SKIP_DIRS):
                continue
            text = path.read_text()
            for m in CALL.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                plural = c_string(m.group(2)) if m.group(0).startswith("TrN") and m.group(2) else None
                found.append((c_string(m.group(1)), plural, f"{rel}:{line}", None))
    return found


def po_quote(s):
    body = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in body:
        return f'"{body}"'
    parts = body.split("\n")
    pieces = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in pieces)


def make_pot():
    entries = {}  # msgid -> [plural, refs, comments]
    for msgid, plural, ref, comment in layout_texts() + code_texts():
        e = entries.setdefault(msgid, [plural, [], []])
        if plural:
            e[0] = plural
        if ref not in e[1]:
            e[1].append(ref)
        if comment and comment not in e[2]:
            e[2].append(comment)
    out = [
        "# The player's texts of Gulliver. Made by scripts/make_pot.py: do not edit.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: gulliver\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        '"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"',
        "",
    ]
    for msgid, (plural, refs, comments) in entries.items():
        for c in comments:
            out.append(f"#. layout: {c}")
        out.append("#: " + " ".join(refs))
        if PLACEHOLDER.search(msgid):
            out.append("#, no-c-format")
        out.append("msgid " + po_quote(msgid))
        if plural:
            out.append("msgid_plural " + po_quote(plural))
            out += ['msgstr[0] ""', 'msgstr[1] ""']
        else:
            out.append('msgstr ""')
        out.append("")
    return "\n".join(out), entries


def read_po(path):
    """msgid -> (list of msgstr forms, fuzzy) of a .po file (the header left out)."""
    entries, cur, field, fuzzy = {}, None, None, False

    def finish():
        if cur and cur.get("msgid"):
            entries[cur["msgid"]] = ([cur[k] for k in sorted(cur) if k.startswith("msgstr")], cur.get("fuzzy", False))

    for raw in path.read_text().splitlines() + [""]:
        line = raw.strip()
        if line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        if not line or line.startswith("#"):
            if not line and cur is not None:
                finish()
                cur = None
            continue
        m = re.match(r'(msgid_plural|msgid|msgstr(?:\[\d\])?)\s+(".*")$', line)
        if m:
            if m.group(1) == "msgid" and cur is not None and "msgstr" in "".join(cur):
                finish()
                cur = None
            cur = cur or {"fuzzy": fuzzy}
            fuzzy = False
            field = m.group(1)
            cur[field] = c_string(m.group(2))
        elif line.startswith('"') and cur is not None:
            cur[field] += c_string(line)
    finish()
    return entries


def check(pot_text, entries):
    faults = []
    pot = ROOT / "po/gulliver.pot"
    if not pot.exists() or pot.read_text() != pot_text:
        faults.append("po/gulliver.pot is out of date: run scripts/make_pot.py")
    for po in sorted((ROOT / "po").glob("*.po")):
        have = read_po(po)
        for msgid, (plural, refs, _) in entries.items():
            if msgid not in have:
                faults.append(f"{po.name}: no translation of {msgid!r} ({refs[0]})")
                continue
            forms, fuzzy = have[msgid]
            if fuzzy or not forms or any(not f for f in forms):
                faults.append(f"{po.name}: {msgid!r} is untranslated or fuzzy")
            want = sorted(set(PLACEHOLDER.findall(msgid)))
            for f in forms:
                if f and sorted(set(PLACEHOLDER.findall(f))) != want:
                    faults.append(f"{po.name}: {msgid!r} -> {f!r} changes the placeholders {want}")
        for msgid in have:
            if msgid not in entries:
                faults.append(f"{po.name}: {msgid!r} is no longer a text of the game")
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    text, entries = make_pot()
    if not args.check:
        (ROOT / "po/gulliver.pot").write_text(text)
        print(f"po/gulliver.pot: {len(entries)} texts")
        return 0
    faults = check(text, entries)
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
