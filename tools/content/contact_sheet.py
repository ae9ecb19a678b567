#!/usr/bin/env python3
"""Contact sheets for reviewing the close-ups: each round as its close-up beside the full picture,
labelled with the correct answer first and the wrong ones after.

    python3 tools/content/contact_sheet.py TABLE [TABLE...]    e.g. grandMasterLeague bonusMode

Writes build/content/sheets/<table>.png (ImageMagick's convert and montage).
"""
from __future__ import annotations

import json
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
PICTURES = ROOT / "build" / "content" / "pictures"
OUT = ROOT / "build" / "content" / "sheets"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TILE = 160


def sheet(name: str) -> Path:
    data = json.loads((ROOT / "content" / "tables" / f"{name}.json").read_text())
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tiles = []
        for i, r in enumerate(data["rounds"]):
            src = PICTURES / r["picture"]
            (sx, sy), (ox, oy) = r["closeUp"]["scale"], r["closeUp"]["offset"]
            close = Path(tmp) / f"{i:03d}c.png"
            w, h = map(int, subprocess.run(["identify", "-format", "%w %h", str(src)], check=True,
                                           capture_output=True, text=True).stdout.split())
            # Texture offset is bottom-left with v up; the crop is top-left with y down.
            geometry = f"{round(sx * w)}x{round(sy * h)}+{round(ox * w)}+{round((1 - oy - sy) * h)}"
            subprocess.run(["convert", str(src), "-crop", geometry, "+repage", "-background", "white",
                            "-flatten", "-resize", f"{TILE}x{TILE}!", str(close)], check=True)
            full = Path(tmp) / f"{i:03d}f.png"
            subprocess.run(["convert", str(src), "-background", "white", "-flatten", "-resize",
                            f"{TILE}x{TILE}", str(full)], check=True)
            label = f"{i}: " + " / ".join(r["answers"])
            if r["questionType"] == "Trivia":
                label = f"{i}: {r['question'][:40]}"
            tiles += ["-label", label[:48], str(close), "-label", f"{r['revealType']}", str(full)]
        out = OUT / f"{name}.png"
        subprocess.run(["montage", "-font", FONT, "-pointsize", "10", *tiles, "-tile", "8x",
                        "-geometry", f"{TILE}x{TILE}+4+4", "-background", "#bcc6d0", str(out)], check=True)
    return out


if __name__ == "__main__":
    for table in sys.argv[1:] or ["newbieLeague"]:
        print(sheet(table))
