#!/usr/bin/python3
"""Writes the class id header of one kind (parser or protocol) from the row
list platform/contracts/class_rows.txt and the header's template: the class ids,
type libraries and interfaces of the kind's rows where the template has
@CLASS_IDS@, and the identity of each row that a module provides where it
has @CLASS_IDENTITIES@. The header is written only when its text changes, so
that what includes it is not built again for nothing.

Usage: generate_class_ids.py ROWS TEMPLATE KIND OUTPUT
Exits 1 with the row's line on a row it cannot read.
"""
import os
import re
import sys

PREFIXES = {"parser": "Parser", "protocol": "Protocol"}
GUID = re.compile(r"^([0-9A-F]{8})-([0-9A-F]{4})-([0-9A-F]{4})-([0-9A-F]{4})-([0-9A-F]{12})$")
PART = re.compile(r"^\w+$")
NONE = "-"


class RowError(Exception):
    pass


def guid_initializer(text):
    match = GUID.match(text)
    if not match:
        raise RowError(f"{text!r} is not a class id of upper-case hex digits")
    data1, data2, data3, data4, data5 = match.groups()
    tail = data4 + data5
    octets = ", ".join("0x" + tail[i:i + 2] for i in range(0, len(tail), 2))
    return "{0x%s, 0x%s, 0x%s, {%s}}" % (data1, data2, data3, octets)


def named_ids(column):
    """(part, id) pairs of a column of parts each followed by its id."""
    words = column.split()
    if len(words) % 2:
        raise RowError(f"{column!r} does not pair each part with its id")
    pairs = list(zip(words[0::2], words[1::2]))
    for part, _ in pairs:
        if not PART.match(part):
            raise RowError(f"{part!r} is not a symbol's part")
    return pairs


def read_rows(path, kind):
    """The kind's rows and the comments before each, in the list's order."""
    rows, comments = [], []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("//"):
                comments.append(line)
                continue
            columns = [column.strip() for column in line.split(" | ")]
            columns += [""] * (7 - len(columns))
            if len(columns) != 7 or columns[0] not in PREFIXES:
                raise RowError(f"{path}:{number}: not a row: {line}")
            if columns[0] != kind:
                comments = []
                continue
            _, name, clsid, progid, text, library, interfaces = columns
            try:
                if not PART.match(name):
                    raise RowError(f"{name!r} is not a symbol's part")
                if (progid == NONE) != (text == NONE):
                    raise RowError("a ProgID without a class text or the other way round")
                library_words = library.split()
                if len(library_words) > 2 or (library_words and not PART.match(library_words[0])):
                    raise RowError(f"{library!r} is not a type library's part and id")
                rows.append({
                    "comments": comments,
                    "name": name,
                    "clsid": guid_initializer(clsid),
                    "progid": None if progid == NONE else progid,
                    "text": text,
                    "library": library_words[0] if library_words else None,
                    "library_id": guid_initializer(library_words[1]) if len(library_words) == 2 else None,
                    "interfaces": [(part, guid_initializer(text)) for part, text in named_ids(interfaces)],
                })
            except RowError as error:
                raise RowError(f"{path}:{number}: {error}") from None
            comments = []
    return rows


def class_ids(rows, prefix):
    lines = []
    for row in rows:
        lines += row["comments"]
        lines.append(f"inline constexpr CLSID CLSID_Com{prefix}{row['name']} = {row['clsid']};")
        if row["library_id"]:
            lines.append(f"inline constexpr GUID  LIBID_{row['library']} = {row['library_id']};")
        for part, initializer in row["interfaces"]:
            lines.append(f"inline constexpr IID   IID_{part} = {initializer};")
    return "\n".join(lines)


def identities(rows, prefix):
    lines = []
    for row in rows:
        if row["progid"] is None:
            continue
        library = f", &LIBID_{row['library']}" if row["library"] else ""
        lines.append(f"inline constexpr ClassIdentity k{prefix}{row['name']} = {{\n"
                     f"    &CLSID_Com{prefix}{row['name']}, \"{row['progid']}.1\", \"{row['progid']}\",\n"
                     f"    \"{row['text']}\"{library}}};")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 5 or argv[3] not in PREFIXES:
        print(__doc__, file=sys.stderr)
        return 2
    rows_path, template_path, kind, output = argv[1:]
    try:
        rows = read_rows(rows_path, kind)
    except RowError as error:
        print(error, file=sys.stderr)
        return 1
    with open(template_path, encoding="utf-8") as template:
        text = template.read()
    prefix = PREFIXES[kind]
    text = text.replace("@CLASS_IDS@", class_ids(rows, prefix)).replace("@CLASS_IDENTITIES@", identities(rows, prefix))
    if os.path.exists(output):
        with open(output, encoding="utf-8") as current:
            if current.read() == text:
                return 0
    os.makedirs(os.path.dirname(output), exist_ok=True)
    written = output + ".new"
    with open(written, "w", encoding="utf-8") as header:
        header.write(text)
    os.replace(written, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
