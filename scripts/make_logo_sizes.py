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
import struct
import zlib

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


def save_png(image, path):
    """Writes RGBA rows unfiltered, deflated at the highest level: for this
    image smaller than the filtered rows an encoder picks, and quicker to
    decode (no per-row reconstruction)."""
    width, height = image.size
    pixels = image.convert("RGBA").tobytes()
    rows = b"".join(b"\0" + pixels[y * width * 4:(y + 1) * width * 4] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" +
                     chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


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
            save_png(scaled, out)
            print(f"{out.relative_to(ROOT)}: {scale * width}x{pixels}, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
