#!/usr/bin/env python3
"""png_check.py FILE WIDTH HEIGHT [--colours N] [--tile]: a PNG of that size showing a picture.

--colours N: at least N different colours (not one flat colour or a blank frame).
--tile: an icon's tile: see-through corners, an opaque middle.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"an 8-bit RGB or RGBA picture was expected (depth {depth}, colour type {colour_type})")
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(cur))
        prev = cur
    pixel = lambda x, y: tuple(rows[y][x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
    return width, height, pixel


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("width", type=int)
    ap.add_argument("height", type=int)
    ap.add_argument("--colours", type=int, default=0)
    ap.add_argument("--tile", action="store_true")
    a = ap.parse_args()
    try:
        w, h, pixel = read_png(a.file)
    except (OSError, ValueError, zlib.error, struct.error, TypeError) as e:
        sys.exit(f"{a.file}: {e}")
    if (w, h) != (a.width, a.height):
        sys.exit(f"{a.file}: {w} x {h}, not {a.width} x {a.height}")
    colours = {pixel(x, y) for y in range(h) for x in range(w)}
    if len(colours) < a.colours:
        sys.exit(f"{a.file}: {len(colours)} colours, fewer than {a.colours}: no picture")
    if a.tile:
        corners = [pixel(0, 0), pixel(w - 1, 0), pixel(0, h - 1), pixel(w - 1, h - 1)]
        if any(c[3] > 16 for c in corners):
            sys.exit(f"{a.file}: the corners are not see-through: {corners}")
        if pixel(w // 2, h // 2)[3] < 250:
            sys.exit(f"{a.file}: the middle is not opaque")


if __name__ == "__main__":
    main()
