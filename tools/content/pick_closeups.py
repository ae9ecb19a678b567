#!/usr/bin/env python3
"""Chooses the close-up window of every picture round from the rasterised pictures.

    python3 tools/content/pick_closeups.py      (after tools/content/setup.sh has installed the set)

Reads the tables the generator wrote, looks at each picture's alpha and edges (rsvg-convert
renders the Twemoji SVG at 128 x 128) and writes tools/content/src/closeups.json:
"<code>@<scale>" -> texture offset [u, v] of the window's bottom-left corner (v grows upwards).
Run the generator again afterwards. Entries in src/closeups-manual.json win over the tool's.

How a window is chosen, for a close-up of side `scale` (a share of the picture side):
  - it must be mostly drawn, not transparent background (coverage 0.85, relaxed if none is);
  - wide close-ups of the early leagues take the window with the most edges: the telling part;
  - tighter ones of the later leagues take the window whose edge density is nearest 0.8 (from 0.3)
    or 0.65 (below 0.3) of the picture's busiest window: textured enough to be a fair puzzle,
    never a flat patch of one colour, but not the most telling detail; the zoom-out settles it.
"""
from __future__ import annotations

import json
import struct
import subprocess
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SVGS = HERE / "node_modules" / "@twemoji" / "svg"
GRID = 128


def decode_rgba_png(data: bytes) -> bytes:
    """Pixels of an 8-bit RGBA, non-interlaced PNG (what rsvg-convert writes), row by row."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise RuntimeError("not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise RuntimeError("expected an 8-bit RGBA PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    out, prev = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        prev = row
    return bytes(out)


def load_rgba(code: str) -> list[list[tuple[float, float]]]:
    """Alpha and alpha-weighted lightness of the picture at GRID x GRID, rendered afresh from the
    Twemoji SVG (the same drawing the game's PNG is made from)."""
    raw = decode_rgba_png(subprocess.run(
        ["rsvg-convert", "-w", str(GRID), "-h", str(GRID), str(SVGS / f"{code}.svg")],
        check=True, capture_output=True).stdout)
    rows = []
    for y in range(GRID):
        row = []
        for x in range(GRID):
            r, g, b, a = raw[(y * GRID + x) * 4:(y * GRID + x) * 4 + 4]
            alpha = a / 255
            row.append((alpha, (0.299 * r + 0.587 * g + 0.114 * b) / 255 * alpha))
        rows.append(row)
    return rows


def integral(values: list[list[float]]) -> list[list[float]]:
    s = [[0.0] * (GRID + 1) for _ in range(GRID + 1)]
    for y in range(GRID):
        acc = 0.0
        for x in range(GRID):
            acc += values[y][x]
            s[y + 1][x + 1] = s[y][x + 1] + acc
    return s


def box(s, x, y, w) -> float:
    return (s[y + w][x + w] - s[y][x + w] - s[y + w][x] + s[y][x]) / (w * w)


def choose(pixels, scale: float) -> tuple[float, float]:
    alpha = [[p[0] for p in row] for row in pixels]
    lum = [[p[1] for p in row] for row in pixels]
    edges = [[0.0] * GRID for _ in range(GRID)]
    for y in range(GRID - 1):
        for x in range(GRID - 1):
            edges[y][x] = (abs(lum[y][x + 1] - lum[y][x]) + abs(lum[y + 1][x] - lum[y][x])
                           + abs(alpha[y][x + 1] - alpha[y][x]) + abs(alpha[y + 1][x] - alpha[y][x]))
    sa, se = integral(alpha), integral(edges)
    w = max(2, round(scale * GRID))
    windows = []
    for y in range(0, GRID - w + 1, 2):
        for x in range(0, GRID - w + 1, 2):
            windows.append((box(sa, x, y, w), box(se, x, y, w), x, y))
    for need in (0.85, 0.7, 0.5, 0.0):
        eligible = [win for win in windows if win[0] >= need]
        if eligible:
            break
    share = 1.0 if scale >= 0.4 else 0.8 if scale >= 0.3 else 0.65
    busiest = max(win[1] for win in eligible)
    # Plain pictures have little detail anywhere: aim no lower than an edge density of 0.1 (about
    # the density of one clear outline across the window), or their busiest window.
    target = max(share * busiest, min(busiest, 0.1))
    pick = min(eligible, key=lambda win: (abs(win[1] - target), win[3], win[2]))
    _, _, x, y = pick
    u = x / GRID
    v = 1 - (y + w) / GRID
    return round(u, 3), round(max(0.0, v), 3)


def main(argv: list[str]) -> int:
    wanted: dict[str, tuple[str, float]] = {}
    for table in sorted((ROOT / "content" / "tables").glob("*.json")):
        data = json.loads(table.read_text())
        for r in data.get("rounds", []):
            scale = r["closeUp"]["scale"][0]
            if scale < 1:
                code = r["picture"].removesuffix(".png")
                wanted[f"{code}@{scale:.2f}"] = (code, scale)
    if not SVGS.is_dir():
        print(f"pick_closeups: {SVGS} is missing; run tools/content/setup.sh first", file=sys.stderr)
        return 1
    out = {key: list(choose(load_rgba(code), scale)) for key, (code, scale) in sorted(wanted.items())}
    (HERE / "src" / "closeups.json").write_text(json.dumps(out, indent=0, sort_keys=True) + "\n")
    print(f"pick_closeups: {len(out)} close-ups")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
