#!/usr/bin/env python3
"""Writes a resource archive (a zip file) whose members are 1x1 PNG images,
or ICO images for names ending in ".ico"; a name given as "-name" becomes
a member that is no image.

usage: make_archive.py ARCHIVE NAME...
"""
import struct
import sys
import zipfile
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png():
    header = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"\x00\xff\x00\x00")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def ico():
    image = png()
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 1, 1, 0, 0, 1, 32, len(image), 22) + image


def main():
    with zipfile.ZipFile(sys.argv[1], "w") as archive:
        for name in sys.argv[2:]:
            if name.startswith("-"):
                archive.writestr(name[1:], b"not an image")
            else:
                archive.writestr(name, ico() if name.lower().endswith(".ico") else png())


if __name__ == "__main__":
    main()
