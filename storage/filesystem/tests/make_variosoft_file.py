#!/usr/bin/python3
"""Writes a documentation file of the other maker's format for the tests.

usage: make_variosoft_file.py OUT SPEC_JSON

SPEC_JSON may set: magic, format, interval, sample_count (default: rows of
samples), rows1 / rows2 (lists of [name, value]), start, end, date,
channels (list of [name, kind, colour]), samples (list of rows, one value
per channel), channel_count (overrides len(channels)), truncate (bytes to
cut from the end), length (exact file length, padded with zeros).
Names and values are written in Latin-1.
"""
import json
import struct
import sys

HEADER = 7360
ENTRY = 232


def text(value, size):
    data = value.encode("latin-1")[:size]
    return data + b"\0" * (size - len(data))


def complemented(data):
    return bytes(~b & 0xFF for b in data)


def build(spec):
    channels = spec.get("channels", [])
    samples = spec.get("samples", [])
    header = bytearray(HEADER)
    struct.pack_into("<I", header, 8, spec.get("sample_count", len(samples)))
    header[12:17] = text(spec.get("magic", "vsfi"), 5)
    struct.pack_into("<I", header, 20, spec.get("format", 30102))
    struct.pack_into("<I", header, 68, spec.get("interval", 0))
    struct.pack_into("<H", header, 72, spec.get("channel_count", len(channels)))
    for table, offset, field in (("rows1", 78, 50), ("rows2", 2078, 128)):
        rows = spec.get(table, [])
        for i in range(20):
            name, value = rows[i] if i < len(rows) else ("", "")
            at = offset + i * 2 * field
            header[at:at + 2 * field] = complemented(text(name, field) + text(value, field))
    for key, offset in (("start", 7200), ("end", 7209), ("date", 7218)):
        header[offset:offset + 9] = complemented(text(spec.get(key, ""), 9))
    data = bytes(header)
    for name, kind, colour in channels:
        data += text(name, 224) + struct.pack("<HHI", kind, 0, colour)
    for row in samples:
        data += struct.pack("<%dh" % len(row), *row)
    if "truncate" in spec:
        data = data[:len(data) - spec["truncate"]]
    if "length" in spec:
        data = (data + b"\0" * spec["length"])[:spec["length"]]
    return data


def main():
    with open(sys.argv[1], "wb") as out:
        out.write(build(json.loads(sys.argv[2])))


if __name__ == "__main__":
    main()
