"""The practice software's reading of a GDT patient file, for the tests:
every line states its length in bytes with CR LF, a four-digit field of a
record 6310, the head in its order, 8100 the whole record's length and
6226 the number of 6228 lines; the text is Windows-1252.

Usage: gdt_check.py <file>

Prints one "field content" line per line, or fails with the first fault.
"""
import sys

HEAD = ["8000", "8100", "8316", "9206", "9218", "3000", "3101", "3102", "3103", "3105", "8402", "6200",
        "6201", "6227", "6226"]
ITEMS = {"6228", "6302", "6303", "6304", "6305"}


def main():
    data = open(sys.argv[1], "rb").read()
    assert data.endswith(b"\r\n"), "no CR LF at the end"
    lines = data[:-2].split(b"\r\n")
    for line in lines:
        assert line[:3].isdigit() and int(line[:3]) == len(line) + 2, line
        assert line[3:7].isdigit(), line
    fields = [line[3:7].decode() for line in lines]
    assert lines[0] == b"01380006310", lines[0]
    assert lines[1][:7] == b"0148100" and int(lines[1][7:]) == len(data), lines[1]
    assert fields[: len(HEAD)] == HEAD, fields
    assert set(fields[len(HEAD):]) <= ITEMS, fields
    assert int(lines[len(HEAD) - 1][7:]) == fields.count("6228"), "6226 does not count the 6228 lines"
    for line in lines:
        print(line[3:7].decode(), line[7:].decode("cp1252"))


if __name__ == "__main__":
    main()
