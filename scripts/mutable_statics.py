#!/usr/bin/env python3
"""Lists the mutable statics of the game's sources: state that lives from one run to the next.

Usage: scripts/mutable_statics.py [--root DIR] [--known FILE] [FOLDER...]
Prints "file:line: name" for each static data member, namespace-scope variable and
function-local static that is neither const nor constexpr, nor a reference into the game's
session (a name declared `T& name = ...Session...`, which the session owns). With --known FILE
(one "file: name" a line, # comments), exits 1 naming each one found that the file does not list
(a new static: put it in the session instead) and each one listed that is gone (take it off the
list); 0 when the two agree, 2 on a bad argument. game/data/Session.cpp, where the session itself
lives, is not scanned.

It reads the sources with the brace-matching scan of scripts/long_functions.py (comments and
literals blanked, namespaces and classes walked, function bodies found by their parameter
lists), so its limits are that scan's; a variable made by a macro is not seen.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from long_functions import SCOPE_KEYWORDS, blank, initialises, match_brace, param_list_end, source_files  # noqa: E402

EXEMPT = {"game/data/Session.cpp"}
NOT_VARIABLES = ("using", "typedef", "friend", "template", "namespace", "class", "struct", "union", "enum",
                 "static_assert", "extern", "return", "public", "private", "protected", "operator", "concept")


def declared_name(statement):
    """The variable a statement declares, or None when it declares none (a function, a type...)."""
    s = " ".join(statement.split())
    s = re.sub(r"^(?:(?:public|private|protected)\s*:\s*)+", "", s)
    if not s:
        return None
    words = s.replace("(", " ").split()
    if words[0] in NOT_VARIABLES or re.search(r"\b(constexpr|consteval|constinit)\b", s):
        return None
    head = re.split(r"(?<![=!<>])=(?!=)|\{", s, maxsplit=1)[0].strip()
    if "(" in head or not head:
        return None  # a function's declaration (or a call)
    # Const when the object itself is: "const T x", or "T* const x" for a pointer.
    outer = head
    while True:
        inner = re.sub(r"<[^<>]*>", "", outer)
        if inner == outer:
            break
        outer = inner
    if re.search(r"\*\s*const\s+[A-Za-z_]\w*\s*(?:\[[^\]]*\]\s*)*$", outer):
        return None
    if re.match(r"^(?:static\s+|inline\s+|thread_local\s+|mutable\s+)*const\b", outer) and "*" not in outer:
        return None
    m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*$", head)
    if not m or m.group(1) in ("static", "inline", "const"):
        return None
    # A reference into the session is the session's.
    if re.search(r"&\s*" + re.escape(m.group(1)) + r"\s*$", head) and "Session" in s:
        return None
    if len(head.split()) < 2:
        return None  # an expression statement, not a declaration
    return m.group(1)


def statics(code):
    """(name, line) of each mutable static in blanked source."""
    found = []

    def note(statement, pos):
        name = declared_name(statement)
        if name:
            lead = len(statement) - len(statement.lstrip())
            found.append((name, code.count("\n", 0, pos + lead) + 1))

    def body(start, stop):
        # Inside a function: only the statics it declares.
        for m in re.finditer(r"(?:^|(?<=[;{}]))(\s*static\s[^;{}]*)(?:;|=[^;]*;|\{)", code[start:stop]):
            note(m.group(1), start + m.start(1))

    def scan(start, stop, in_class):
        stmt_start = start
        i = start
        while i < stop:
            c = code[i]
            if c == ";":
                statement = code[stmt_start:i]
                if not in_class or re.match(r"\s*(?:(?:public|private|protected)\s*:\s*)*(?:inline\s+)?static\b",
                                            statement):
                    note(statement, stmt_start)
                stmt_start = i + 1
            elif c == "}":
                stmt_start = i + 1
            elif c == "{":
                header = code[stmt_start:i]
                flat = " ".join(header.split())
                close = match_brace(code, i)
                ends = param_list_end(flat)
                words = re.findall(r"[A-Za-z_]\w*", flat)
                first = next((w for w in words if w not in ("template", "typename", "inline", "static", "export")), "")
                if ends >= 0 and not initialises(flat):
                    body(i + 1, close)
                    stmt_start = close + 1
                elif (first in SCOPE_KEYWORDS and not flat.endswith("=") and "(" not in flat
                      and not re.search(r"\benum\b", flat)):
                    scan(i + 1, close, first in ("class", "struct", "union"))
                    stmt_start = close + 1
                elif re.match(r"(template\s*<.*>\s*)?(class|struct|union)\b", flat) and "=" not in flat:
                    scan(i + 1, close, True)
                    stmt_start = close + 1
                # Else a brace initialiser: the statement goes on to its ";".
                i = close + 1
                continue
            i += 1

    scan(0, len(code), False)
    return found


def scan_tree(root, folders):
    out = []
    for path in source_files(root, folders):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel in EXEMPT:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            code = blank(f.read())
        out += [(rel, line, name) for name, line in statics(code)]
    return out


def read_known(path):
    known = set()
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if line:
                file, _, name = line.partition(":")
                known.add((file.strip(), name.strip()))
    return known


def main():
    parser = argparse.ArgumentParser(description="Lists the mutable statics of the game's sources.")
    parser.add_argument("folders", nargs="*", default=["game"], help="folders to scan, under the root (default: game)")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree (default: this script's repository)")
    parser.add_argument("--known", help="the statics known to live outside the session; exit 1 on any other")
    args = parser.parse_args()
    for folder in args.folders:
        if not os.path.isdir(os.path.join(args.root, folder)):
            parser.error(f"no folder {folder} under {args.root}")
    found = scan_tree(args.root, args.folders)
    if not args.known:
        for rel, line, name in found:
            print(f"{rel}:{line}: {name}")
        return 0
    known = read_known(args.known)
    seen = {(rel, name) for rel, _, name in found}
    bad = 0
    for rel, line, name in found:
        if (rel, name) not in known:
            print(f"{rel}:{line}: {name} is a mutable static outside the game's session: make it a member of "
                  f"Session (game/data/Session.h) and keep the name as a reference into it")
            bad += 1
    for rel, name in sorted(known - seen):
        print(f"{args.known}: {rel}: {name} is listed but no longer found: take it off the list")
        bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
