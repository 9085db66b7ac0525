#!/usr/bin/env python3
"""Lists every C++ function longer than a limit (90 lines) under game/ and app/.

Usage: scripts/long_functions.py [--root DIR] [--limit N] [FOLDER...]
Prints "file:line: function is N lines (limit L)" for each one, longest first, and exits 1 if
there is any (0 if none, 2 on a bad argument).

A function's length runs from the first line of its header (a template line too) to the line
of its closing brace.

How it reads the sources (a brace-matching scan, not a C++ parser):
- comments, string and character literals (raw strings too) and preprocessor lines are blanked
  first, so braces inside them do not count;
- it walks namespaces, classes, structs, unions and extern blocks, so functions defined inside a
  class count; a lambda or local class counts as part of the function around it;
- a brace block at namespace or class level is a function body when the text before it ends
  with a parameter list (and qualifiers, a trailing return type or a constructor's initialiser
  list); anything else (a table's initialiser, an enum) is skipped whole;
- its limits: a macro that expands to a function header, or a brace in a macro's body, is not
  seen; a function name is read as the identifier before the first parenthesis outside angle
  brackets, so an odd header (a function-pointer return type) may be named oddly, though its
  length is still right; a lambda stored in a variable at namespace or class level is skipped;
  code inside #if branches is read as if every branch were compiled.
"""

import argparse
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".h", ".hpp", ".inl")
SCOPE_KEYWORDS = ("namespace", "class", "struct", "union", "extern")
QUALIFIERS = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&",
              "try", "constexpr", "consteval"}


def blank(text):
    """Comments, literals and preprocessor lines replaced by spaces; newlines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its backslash continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")) \
                or re.match(r'(u8|u|U|L)R"', text[i:i + 4]) and (i == 0 or not text[i - 1].isalnum()):
            quote = text.index('"', i)
            paren = text.find("(", quote)
            delim = ")" + text[quote + 1:paren] + '"'
            end = text.find(delim, paren)
            end = n if end < 0 else end + len(delim)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            # A quote right after a digit is a digit separator (1'000), not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and not re.match(r"(u8|u|U|L)$", text[max(0, i - 2):i]):
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def match_brace(code, open_at):
    """Index of the brace closing the one at open_at."""
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(code) - 1


def param_list_end(header):
    """Where the parameter list of a function header ends, or -1 if header is not one."""
    # Drop the constructor's initialiser list first: ") : a(b), c{d}".
    depth = 0
    close = -1
    i = 0
    while i < len(header):
        c = header[i]
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                close = i
        elif c == ":" and depth == 0 and close >= 0:
            if header.startswith("::", i):
                i += 2
                continue
            if i > 0 and header[i - 1] == ":":
                i += 1
                continue
            return close  # the initialiser list starts here
        i += 1
    if close < 0:
        return -1
    rest = header[close + 1:].strip()
    # What may follow a parameter list: qualifiers, noexcept(...), a trailing return type.
    while rest:
        if rest.startswith("->"):
            return close
        m = re.match(r"(noexcept|throw|requires)\s*(\(.*\))?", rest)
        if m and m.group(0):
            rest = rest[m.end():].strip()
            if m.group(1) == "requires":
                return close
            continue
        word = re.match(r"[A-Za-z_]\w*|&&|&", rest)
        if word and word.group(0) in QUALIFIERS:
            rest = rest[word.end():].strip()
            continue
        return -1
    return close


def function_name(header, end):
    """The function's name: the identifier before the parameter list's open parenthesis."""
    depth = 0
    open_at = -1
    for i in range(end, -1, -1):
        if header[i] == ")":
            depth += 1
        elif header[i] == "(":
            depth -= 1
            if depth == 0:
                open_at = i
                break
    before = header[:open_at].rstrip()
    m = re.search(r"((?:[A-Za-z_]\w*\s*(?:<[^<>;{}]*>)?\s*::\s*)*~?\s*(?:operator\s*[^\w\s(]*\(?\)?|[A-Za-z_]\w*))\s*$",
                  before)
    name = m.group(1) if m else before.split()[-1] if before.split() else "?"
    return re.sub(r"\s+", "", name)


def initialises(header):
    """Whether a header is a variable's initialiser ("x = [] { ... }"), not a function's."""
    top = header
    while True:
        inner = re.sub(r"\([^()]*\)", "", top)
        if inner == top:
            break
        top = inner
    top = re.sub(r"\boperator\s*\S+", "", top)
    return re.search(r"(?<![=!<>])=(?!=)", top) is not None


def functions(code):
    """(name, first line, last line) of every function body in blanked source."""
    found = []

    def scan(start, stop):
        header_start = start
        i = start
        while i < stop:
            c = code[i]
            if c in ";}":
                header_start = i + 1
            elif c == "{":
                header = code[header_start:i]
                flat = " ".join(header.split())
                close = match_brace(code, i)
                # A brace-initialised member in a constructor's initialiser list: "x_{0}".
                ends = param_list_end(flat)
                in_init_list = ends >= 0 and re.search(r"\)\s*:[^:]", flat[ends:]) is not None
                if in_init_list and re.search(r"[\w>]\s*$", flat):
                    i = close + 1
                    continue
                words = re.findall(r"[A-Za-z_]\w*", flat)
                first = next((w for w in words if w not in ("template", "typename", "inline",
                                                            "static", "export")), "")
                if ends >= 0 and not initialises(flat):
                    name = function_name(flat, ends)
                    # The function starts where its header does (an access label is not part of it).
                    lead = re.match(r"\s*(?:(?:public|private|protected)\s*:(?!:)\s*)*", header)
                    pos = header_start + lead.end()
                    found.append((name, code.count("\n", 0, pos) + 1, code.count("\n", 0, close) + 1))
                elif (first in SCOPE_KEYWORDS and not flat.endswith("=")
                      and "(" not in flat and not re.search(r"\benum\b", flat)):
                    scan(i + 1, close)
                elif re.match(r"(template\s*<.*>\s*)?(class|struct|union)\b", flat) and "=" not in flat:
                    scan(i + 1, close)
                i = close + 1
                header_start = i
                continue
            i += 1

    scan(0, len(code))
    return found


def source_files(root, folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.join(dirpath, name)


def main():
    parser = argparse.ArgumentParser(description="Lists C++ functions longer than a limit.")
    parser.add_argument("folders", nargs="*", default=["game", "app"],
                        help="folders to scan, under the root (default: game app)")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree (default: this script's repository)")
    parser.add_argument("--limit", type=int, default=90, help="longest allowed function, in lines")
    args = parser.parse_args()
    if args.limit < 1:
        parser.error("--limit must be at least 1")
    for folder in args.folders:
        if not os.path.isdir(os.path.join(args.root, folder)):
            parser.error(f"no folder {folder} under {args.root}")

    long_ones = []
    for path in source_files(args.root, args.folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            code = blank(f.read())
        for name, first, last in functions(code):
            length = last - first + 1
            if length > args.limit:
                long_ones.append((length, os.path.relpath(path, args.root), first, name))
    long_ones.sort(key=lambda f: (-f[0], f[1], f[2]))
    for length, path, line, name in long_ones:
        print(f"{path}:{line}: {name} is {length} lines (limit {args.limit})")
    if long_ones:
        print(f"{len(long_ones)} function(s) over {args.limit} lines: split them into named steps.")
        return 1
    print(f"no function over {args.limit} lines in {' '.join(args.folders)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
