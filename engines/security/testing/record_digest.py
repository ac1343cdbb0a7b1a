"""The digest of a record (version 3 rules), written once more from their
description, over a tree dumped by record_tree_dump.h: volatile properties,
the last title and empty values left out, properties by id, streams in
order, children by name, the signatory left out. Prints it in hexadecimal;
with a second argument also writes its bytes there.

    record_digest.py tree.json [digest.bin]
"""
import hashlib
import json
import struct
import sys

SIGNATORY = "{017E1E32-3721-4929-AB82-F2968881BE09}"
VOLATILE = 2
TITLE = 1


def walk(node, digest):
    collected = [p for p in node["properties"] if not p["flags"] & VOLATILE]
    titles = [p for p in collected if p["display"] & TITLE]
    if titles:
        collected.remove(titles[-1])
    for p in sorted(collected, key=lambda p: p["id"]):
        if p["value"]:
            digest.update(struct.pack("<I", p["id"]) + bytes.fromhex(p["value"]))
    for s in node["streams"]:
        digest.update(bytes.fromhex(s))
    for child in sorted(node["children"], key=lambda c: bytes.fromhex(c["name"])):
        if child["storage"]["class"] != SIGNATORY:
            walk(child["storage"], digest)


def main():
    digest = hashlib.sha256()
    with open(sys.argv[1]) as tree:
        walk(json.load(tree), digest)
    print(digest.hexdigest())
    if len(sys.argv) > 2:
        with open(sys.argv[2], "wb") as out:
            out.write(digest.digest())


if __name__ == "__main__":
    main()
