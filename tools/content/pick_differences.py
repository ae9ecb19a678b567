#!/usr/bin/env python3
"""Suggests the shape to take out of a picture for a find-the-difference pair.

    python3 tools/content/pick_differences.py CODE [CODE...] [--sheet OUT.png]

For each Twemoji picture, renders it with each drawing element (path, circle, ellipse, rect,
polygon, counted from 0 in document order, as make-pictures.mjs counts them) removed and
measures how much of the picture changes. A fair difference is one clear shape: big enough to
find on a phone (from 1.2 % of the picture), small enough not to change what the picture is (up to
7 %). Prints "CODE remove I (share)" for the best element, the one nearest 3 %, and with --sheet
writes the pairs side by side for review (ImageMagick's montage). The author still looks at the
sheet and writes the question and the two explanation lines in src/bonus.txt.
"""
from __future__ import annotations

import re
import subprocess
import sys
import tempfile
from pathlib import Path

from pick_closeups import SVGS, decode_rgba_png

DRAWN = re.compile(r"<(path|circle|ellipse|rect|polygon)\b[^>]*?/?>")
GRID = 96
LOW, HIGH, AIM = 0.012, 0.07, 0.03


def render(svg: str) -> bytes:
    return decode_rgba_png(subprocess.run(["rsvg-convert", "-w", str(GRID), "-h", str(GRID)],
                                          input=svg.encode(), check=True, capture_output=True).stdout)


def without(svg: str, index: int) -> str:
    count = -1

    def drop(m):
        nonlocal count
        count += 1
        return "" if count == index else m.group(0)

    return DRAWN.sub(drop, svg)


def changed_share(a: bytes, b: bytes) -> float:
    changed = 0
    for i in range(0, len(a), 4):
        if max(abs(a[i + k] - b[i + k]) for k in range(4)) > 48:
            changed += 1
    return changed / (GRID * GRID)


def suggest(code: str) -> tuple[int, float] | None:
    svg = (SVGS / f"{code}.svg").read_text()
    base = render(svg)
    best = None
    for index in range(len(DRAWN.findall(svg))):
        share = changed_share(base, render(without(svg, index)))
        if LOW <= share <= HIGH and (best is None or abs(share - AIM) < abs(best[1] - AIM)):
            best = (index, share)
    return best


def main(argv: list[str]) -> int:
    sheet = None
    if "--sheet" in argv:
        at = argv.index("--sheet")
        sheet = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for code in argv:
            found = suggest(code)
            if not found:
                print(f"{code} none")
                continue
            index, share = found
            print(f"{code} remove {index} ({share:.3f})")
            if sheet:
                svg = (SVGS / f"{code}.svg").read_text()
                for name, text in (("a", svg), ("b", without(svg, index))):
                    out = Path(tmp) / f"{code}-{name}.png"
                    subprocess.run(["rsvg-convert", "-w", "200", "-h", "200", "-o", str(out)],
                                   input=text.encode(), check=True)
                    tiles += ["-label", f"{code} {'' if name == 'a' else f'-{index}'}", str(out)]
        if sheet and tiles:
            subprocess.run(["montage", "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", *tiles, "-tile", "8x", "-geometry", "200x200+4+4",
                            "-background", "#bcc6d0", sheet], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
