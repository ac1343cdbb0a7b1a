#!/usr/bin/python3
"""Checks an embedded font subset with fontTools: every table's checksum
(TTFont raises on a mismatch when checkChecksums is 2), the whole file's
checksum adjustment, and which glyphs kept their outlines.

Usage: subset_check.py FONT
Prints the glyph count and the indices of the glyphs that have outlines."""
import sys

from fontTools.ttLib import TTFont

path = sys.argv[1]
data = open(path, "rb").read()
font = TTFont(path, checkChecksums=2)
for tag in font.keys():
    if tag != "GlyphOrder":
        font[tag]
total = sum(int.from_bytes(data[i:i + 4].ljust(4, b"\0"), "big") for i in range(0, len(data), 4)) & 0xFFFFFFFF
if total != 0xB1B0AFBA:
    sys.exit("checksum adjustment wrong: %08x" % total)
glyf = font["glyf"]
order = font.getGlyphOrder()
kept = [str(i) for i, name in enumerate(order) if glyf[name].numberOfContours != 0]
print(len(order), " ".join(kept))
