#!/usr/bin/env python3
"""Builds the Roboto faces Orvex BI embeds: every Latin-script character, the
Greek letters, punctuation and symbols of the full faces, without the scripts
a Brazilian user's text does not use (Cyrillic, polytonic Greek, phonetic
extensions).

At start-up the system's font configuration reads the character set of every
embedded face, and HarfBuzz checks the whole of each face's layout tables the
first time it shapes with it: both cost in proportion to the face, and the
left-out scripts were half of it. Outlines, advances, kerning and ligatures
of the characters kept are those of the full faces, so text in them draws the
same; a character left out is drawn from a system font, as any other
character Roboto lacks.

Writes assets/fonts/Roboto-{Regular,Medium,Bold}.ttf. Run it again after a
new Roboto release:

    python3 scripts/make_ui_fonts.py [path/to/RobotoTTF]

Needs python3-fonttools; the full faces come from fonts-roboto-unhinted.
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
FULL_FONTS = pathlib.Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
FACES = ("Roboto-Regular", "Roboto-Medium", "Roboto-Bold")
OUT_DIR = ROOT / "assets" / "fonts"

# Inclusive code point ranges kept.
KEPT = (
    (0x0000, 0x024F),  # Basic Latin, Latin-1, Latin Extended-A and -B
    (0x0250, 0x02FF),  # IPA, spacing modifier letters
    (0x0300, 0x036F),  # combining diacritics: accents typed apart
    (0x0370, 0x03FF),  # Greek letters (Δ, π, µ's neighbours)
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x2BFF),  # punctuation, currency, letterlike, arrows, maths, shapes
    (0xFB00, 0xFB06),  # Latin ligatures
    (0xFFFC, 0xFFFD),  # object and replacement characters
)


def kept(code_point):
    return any(first <= code_point <= last for first, last in KEPT)


def main():
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else FULL_FONTS
    for face in FACES:
        # The full face's own date: the same faces give the same files.
        font = TTFont(source / f"{face}.ttf", recalcTimestamp=False)
        code_points = sorted(c for c in font.getBestCmap() if kept(c))
        options = subset.Options()
        options.layout_features = ["*"]
        options.layout_scripts = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.name_legacy = True
        options.notdef_outline = True
        options.glyph_names = True
        options.legacy_kern = True
        options.hinting = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=code_points)
        subsetter.subset(font)
        out = OUT_DIR / f"{face}.ttf"
        font.save(out)
        print(f"{out.relative_to(ROOT)}: {len(code_points)} characters")


if __name__ == "__main__":
    main()
