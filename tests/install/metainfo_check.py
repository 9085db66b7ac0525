#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""metainfo_check.py METAINFO SOURCE: the installed metainfo's web addresses and screenshots.

The homepage is debian/control's and the README names it; every screenshot is a picture of docs/
that the README shows, captioned as the README's table heads it, at the homepage's docs/ copy.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def readme_captions(readme):
    """docs/NAME.png -> the head of its column, for every table of pictures in the README."""
    captions = {}
    lines = readme.splitlines()
    for i in range(len(lines) - 2):
        head, rule, row = lines[i], lines[i + 1], lines[i + 2]
        if not (head.startswith("|") and re.fullmatch(r"\|(---\|)+", rule.strip())):
            continue
        heads = [c.strip() for c in head.strip().strip("|").split("|")]
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        for h, c in zip(heads, cells):
            m = re.fullmatch(r"!\[[^]]*\]\((docs/[^)]+\.png)\)", c)
            if m:
                captions[m.group(1)] = h
    return captions


def problems(metainfo, source):
    root = ET.parse(metainfo).getroot()
    control = open(os.path.join(source, "debian/control"), encoding="utf-8").read()
    readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
    urls = {u.get("type"): (u.text or "").strip() for u in root.findall("url")}
    home = urls.get("homepage", "")
    found = []
    if not re.fullmatch(r"https://[^/]+/", home):
        found.append(f"homepage '{home}' is not an https address ending in /")
    m = re.search(r"^Homepage: (.*)$", control, re.M)
    if not m or m.group(1) != home:
        found.append(f"debian/control's Homepage ({m.group(1) if m else 'none'}) is not the metainfo's {home}")
    if not urls.get("bugtracker", "").startswith("https://"):
        found.append(f"no https bug tracker: {urls.get('bugtracker')}")
    for u in (home, urls.get("bugtracker", "")):
        if u and u not in readme:
            found.append(f"the README does not name {u}")

    captions = readme_captions(readme)
    shots = root.findall("screenshots/screenshot")
    if len(shots) < 3:
        found.append(f"{len(shots)} screenshots, fewer than 3")
    if [s.get("type") for s in shots].count("default") != 1:
        found.append("not exactly one default screenshot")
    for s in shots:
        image = (s.findtext("image") or "").strip()
        caption = (s.findtext("caption") or "").strip()
        if not image.startswith(home):
            found.append(f"{image} is not at the homepage {home}")
            continue
        path = image[len(home):]
        if not path.startswith("docs/") or not os.path.isfile(os.path.join(source, path)):
            found.append(f"{image}: no {path} in the source")
        elif path not in captions:
            found.append(f"the README shows no {path} in a table of pictures")
        elif captions[path] != caption:
            found.append(f"{path}: caption '{caption}', the README's '{captions[path]}'")
    return found


def main():
    found = problems(sys.argv[1], sys.argv[2])
    for p in found:
        print(f"{sys.argv[1]}: {p}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
