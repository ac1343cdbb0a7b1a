#!/usr/bin/python3
"""Writes a zip archive of 16 x 16 PNG pictures, one member per name given,
each of one colour, so that a test can see which picture went where.

Usage: make_image_archive.py ARCHIVE NAME...
"""
import struct
import sys
import zipfile
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def picture(seed):
    pixel = bytes(((seed * 37) % 256, (seed * 91) % 256, (seed * 13) % 256))
    rows = b"".join(b"\x00" + pixel * 16 for _ in range(16))
    header = struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def main(archive, names):
    with zipfile.ZipFile(archive, "w") as out:
        for seed, name in enumerate(names):
            out.writestr(name, picture(seed))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
