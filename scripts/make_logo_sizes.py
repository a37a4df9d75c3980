#!/usr/bin/env python3
"""Makes the product logo at the heights the screens draw it, for plain and double-density screens.

OrvexLogo draws assets/images/SolvaneOrvex_sem_fundo.png (955x400) at a fixed
height; decoding the full image and scaling it down on every paint is a good
part of the program's start-up. For each height given to OrvexLogo in src/ this
writes SolvaneOrvex_sem_fundo_<pixels>.png at 1x and 2x that height, which the
widget picks by the screen's pixel ratio (any other ratio scales the original).
Run it again after giving OrvexLogo a new height.

Needs python3-pil.
"""

import pathlib
import re

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "assets" / "images"
ORIGINAL = IMAGES / "SolvaneOrvex_sem_fundo.png"
HEIGHT = re.compile(r"\bOrvexLogo\((\d+)")


def drawn_heights():
    found = set()
    for path in (ROOT / "src").rglob("*.cpp"):
        found.update(int(h) for h in HEIGHT.findall(path.read_text(encoding="utf-8")))
    return sorted(found)


def main():
    original = Image.open(ORIGINAL)
    for old in IMAGES.glob(ORIGINAL.stem + "_*.png"):
        old.unlink()
    for height in drawn_heights():
        # The width the widget gives the original at this height (whole pixels,
        # rounded down), so that each copy lands exactly where the original did.
        width = original.width * height // original.height
        for scale in (1, 2):
            pixels = scale * height
            if pixels >= original.height:
                continue
            scaled = original.resize((scale * width, pixels), Image.LANCZOS)
            out = IMAGES / f"{ORIGINAL.stem}_{pixels}.png"
            scaled.save(out, optimize=True)
            print(f"{out.relative_to(ROOT)}: {scale * width}x{pixels}, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
