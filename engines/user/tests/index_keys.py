#!/usr/bin/python3
"""Reads names (UTF-8, one a line) and prints the index key of each: the MD5
digest of the name's Windows-1252 bytes, its 16 bytes as 26 characters of
"abcdefghijklmnopqrstuvwxyz012345", five bits a character taken from the
least significant bits on, each character that starts on a byte boundary
(0, 8, 16, 24) in upper case."""
import hashlib
import sys

ALPHABET = "abcdefghijklmnopqrstuvwxyz012345"

for line in sys.stdin.read().split("\n"):
    if not line:
        continue
    digest = int.from_bytes(hashlib.md5(line.encode("cp1252")).digest(), "little")
    key = ""
    for index in range(26):
        char = ALPHABET[(digest >> (5 * index)) & 31]
        key += char.upper() if index % 8 == 0 else char
    print(key)
