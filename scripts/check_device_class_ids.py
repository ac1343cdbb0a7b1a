#!/usr/bin/python3
"""Device modules name parsers, protocols and transports by the rows of
platform/contracts/class_rows.txt (from which the build makes parser_ids.h and
protocol_ids.h) and platform/contracts/transport_ids.h, never by a
literal of their own: a class id written twice drifts apart unnoticed, and a
device storage that names a parser no row knows finds no parser at run time.

Two checks over a source tree:
- every class id that a device module's golden dump holds as a parser (the
  "Parser" section's property 3), a transport (property 5 of a connection,
  the "entry {...}" of the connections offered, the transport a model is
  constructed "on") or a protocol (property 6 of
  a connection) is the text of a row;
- no C++ source under devices/ outside the golden dumps spells a row's class
  id as a literal.

Usage: check_device_class_ids.py <source root>
Prints one line per finding ("path:line: ...") and exits 1 when there is any.
"""
import os
import re
import sys

ROW_HEADERS = ("platform/contracts/transport_ids.h",)
ROW_LIST = "platform/contracts/class_rows.txt"
# kind | name | class id | ...: the symbol the build makes of a row's name.
LISTED_ROW = re.compile(r"^(parser|protocol) \| (\w+) \| ([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})\b")
LISTED_PREFIX = {"parser": "CLSID_ComParser", "protocol": "CLSID_ComProtocol"}
ROW = re.compile(r"CLSID\s+(CLSID_\w+)\s*=\s*\{\s*0x([0-9A-Fa-f]+),\s*0x([0-9A-Fa-f]+),\s*0x([0-9A-Fa-f]+),\s*\{([^}]*)\}")
BRACED = r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}"
SOURCE_LITERAL = re.compile(r'(?<![A-Za-z0-9_])"(' + BRACED + ')"')
STORAGE = re.compile(r'^( *)storage "([^"]*)"')
PROPERTY = re.compile(r"^( *)property (\d+) vt 8 = (" + BRACED + r")$")
ENTRY = re.compile(r"^entry (" + BRACED + r")$")
MODEL_ON = re.compile(r"^model " + BRACED + r" on (" + BRACED + r")$")
NULL_ID = "{00000000-0000-0000-0000-000000000000}"

# (innermost storage, property) -> what the value names
NAMED_BY_PROPERTY = {("Parser", 3): "parser", ("0200.Connection", 5): "transport", ("0200.Connection", 6): "protocol"}


def guid_text(data1, data2, data3, tail):
    rest = [int(b, 16) for b in tail.split(",")]
    return "{%08X-%04X-%04X-%02X%02X-%s}" % (int(data1, 16), int(data2, 16), int(data3, 16), rest[0], rest[1],
                                             "".join("%02X" % b for b in rest[2:]))


def read_rows(root):
    """Maps the text of each row's class id to its symbol."""
    rows = {}
    for header in ROW_HEADERS:
        with open(os.path.join(root, header), encoding="utf-8") as source:
            for match in ROW.finditer(source.read()):
                rows[guid_text(*match.group(2, 3, 4, 5))] = match.group(1)
    with open(os.path.join(root, ROW_LIST), encoding="utf-8") as source:
        for line in source:
            match = LISTED_ROW.match(line)
            if match:
                rows["{%s}" % match.group(3)] = LISTED_PREFIX[match.group(1)] + match.group(2)
    return rows


def files_under(root, folder, keep):
    for directory, folders, names in os.walk(os.path.join(root, folder)):
        folders.sort()
        for name in sorted(names):
            path = os.path.relpath(os.path.join(directory, name), root)
            if keep(path):
                yield path


def is_golden_dump(path):
    return "/golden/" in path and path.endswith(".dump")


def dump_findings(root, path, rows):
    storages = []  # (indent, name) of the open storages, innermost last
    with open(os.path.join(root, path), encoding="utf-8") as dump:
        for number, line in enumerate(dump, 1):
            line = line.rstrip("\n")
            indent = len(line) - len(line.lstrip(" "))
            while storages and storages[-1][0] >= indent:
                storages.pop()
            model = MODEL_ON.match(line)
            if model and model.group(1) not in rows:
                yield f"{path}:{number}: transport {model.group(1)} is the text of no row"
            storage = STORAGE.match(line)
            if storage:
                entry = ENTRY.match(storage.group(2))
                if entry and storages and storages[-1][1] == "Connections" and entry.group(1) not in rows:
                    yield f"{path}:{number}: transport {entry.group(1)} is the text of no row"
                storages.append((indent, storage.group(2)))
                continue
            prop = PROPERTY.match(line)
            if not prop or not storages:
                continue
            kind = NAMED_BY_PROPERTY.get((storages[-1][1], int(prop.group(2))))
            value = prop.group(3)
            # A model without a protocol writes the null id, which names no class.
            if kind and value not in rows and not (kind == "protocol" and value == NULL_ID):
                yield f"{path}:{number}: {kind} {value} is the text of no row"


def source_findings(root, path, rows):
    with open(os.path.join(root, path), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            for literal in SOURCE_LITERAL.findall(line):
                if literal in rows:
                    yield f"{path}:{number}: {literal} is a literal of {rows[literal]}; name it by the row"


def main(root):
    rows = read_rows(root)
    findings = []
    for path in files_under(root, "devices", is_golden_dump):
        findings.extend(dump_findings(root, path, rows))
    for path in files_under(root, "devices", lambda p: p.endswith((".h", ".cpp")) and "/golden/" not in p):
        findings.extend(source_findings(root, path, rows))
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
