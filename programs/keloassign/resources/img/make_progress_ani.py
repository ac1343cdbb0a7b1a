"""Writes the waiting animation "progress.ani": an animated cursor of eight
32 x 32 icon frames, a blue dot going round a grey ring.

Usage: make_progress_ani.py <output file>
"""
import math
import struct
import sys

SIZE = 32
FRAMES = 8


def icon(step):
    pixels = bytearray()
    for row in range(SIZE - 1, -1, -1):
        for column in range(SIZE):
            dx, dy = column - 15.5, row - 15.5
            distance = math.hypot(dx, dy)
            angle = (math.atan2(dy, dx) / (2 * math.pi) * FRAMES) % FRAMES
            if 9 <= distance <= 14:
                lit = int(angle) == step
                pixels += bytes((0xC0, 0x60, 0x20, 0xFF) if lit else (0xC0, 0xC0, 0xC0, 0xFF))
            else:
                pixels += bytes((0xFF, 0xFF, 0xFF, 0x00))
    mask = bytes(SIZE * SIZE // 8)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + bytes(pixels) + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def chunk(name, data):
    return name + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def main():
    header = struct.pack("<IIIIIIIII", 36, FRAMES, FRAMES, SIZE, SIZE, 32, 1, 6, 1)
    frames = b"fram" + b"".join(chunk(b"icon", icon(step)) for step in range(FRAMES))
    body = b"ACON" + chunk(b"anih", header) + chunk(b"LIST", frames)
    with open(sys.argv[1], "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


main()
