#!/usr/bin/python3
"""Lists every #include "..." that points up or sideways between the tree's
subsystem folders, and exits non-zero when there is one.

Usage: check_includes.py [--layout README] [ROOT]
(ROOT defaults to the repository root, README to the repository's README.md)

The layers are the rows of the README's layout table (| folder | library |
layer | ...), lowest first, so that the map a reader sees is the rule the
check holds. A file may include the files of its own folder and anything of
a lower layer. The folder of a file is the most specific folder of the
table that holds it; "area/*" stands for every folder directly below area/
that no other row names. Test support that other folders share lives in a
folder of its own (a testing/ folder or a test-support library); another
folder's tests/ are never included. A file in no folder of the table, or an
include of one, is listed too, so that a new folder is placed in the table
before it is used. When ROOT is the README's own tree, the table is held to
it as well: each folder it names exists and each library it names is
defined in that folder's CMake files.
"""
import os
import re
import sys

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "README.md")
TABLE_HEAD = re.compile(r"\|\s*folder\s*\|\s*library\s*\|\s*layer\s*\|")
NAME = re.compile(r"`([^`]+)`")


class LayoutError(Exception):
    pass


def read_layers(readme):
    """The layers of the README's layout table, lowest first: a list of
    (layer, [folder ...], [(folder, library) ...]). Rows of one layer stand
    together; a layer named again after another is an error."""
    with open(readme, encoding="utf-8") as text:
        lines = text.read().splitlines()
    head = next((i for i, line in enumerate(lines) if TABLE_HEAD.match(line)), None)
    if head is None:
        raise LayoutError(f"{readme}: no layout table (| folder | library | layer | ...)")
    layers = []
    for number, line in enumerate(lines[head + 2:], head + 3):
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 3:
            raise LayoutError(f"{readme}:{number}: a row needs a folder, a library and a layer")
        folders = NAME.findall(cells[0])
        libraries = NAME.findall(cells[1])
        layer = cells[2]
        if not folders or not layer:
            raise LayoutError(f"{readme}:{number}: a row needs a folder and a layer")
        if layers and layers[-1][0] == layer:
            layers[-1][1].extend(folders)
            layers[-1][2].extend((folders[0], library) for library in libraries)
        elif any(known == layer for known, _, _ in layers):
            raise LayoutError(f"{readme}:{number}: the rows of layer '{layer}' do not stand together")
        else:
            layers.append((layer, list(folders), [(folders[0], library) for library in libraries]))
    if not layers:
        raise LayoutError(f"{readme}: the layout table has no rows")
    return layers


def cmake_texts_for(root, folder):
    """The CMake files that may define a folder's libraries: its own tree's
    and those of the folders above it."""
    base = folder[:-2] if folder.endswith("/*") else folder
    texts = []
    for here, subfolders, files in os.walk(os.path.join(root, base)):
        subfolders[:] = [d for d in subfolders if d not in SKIPPED_FOLDERS]
        if "CMakeLists.txt" in files:
            texts.append(os.path.join(here, "CMakeLists.txt"))
    parts = base.split("/")
    for depth in range(len(parts)):
        texts.append(os.path.join(root, *parts[:depth], "CMakeLists.txt"))
    return [path for path in texts if os.path.isfile(path)]


def table_drift(root, layers):
    """What the table names that the tree does not have."""
    found = []
    for layer, folders, libraries in layers:
        for folder in folders:
            base = folder[:-2] if folder.endswith("/*") else folder
            if not os.path.isdir(os.path.join(root, base)):
                found.append(f"README.md: layer '{layer}' names the folder {folder}, which does not exist")
        for folder, library in libraries:
            defined = re.compile(r"\b" + re.escape(library) + r"\b")
            if not any(defined.search(open(path, encoding="utf-8").read()) for path in cmake_texts_for(root, folder)):
                found.append(f"README.md: the library {library} of {folder} is defined in no CMake file there")
    return found


SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".c", ".cc", ".cpp")
SKIPPED_FOLDERS = {"build", ".git", ".cache"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path, layers):
    """The table's folder that holds path and its layer index, or (None, None)."""
    parts = path.split("/")
    best = None
    for index, (_, folders, _) in enumerate(layers):
        for folder in folders:
            if folder.endswith("/*"):
                area = folder[:-2]
                if len(parts) > 2 and parts[0] == area:
                    candidate = (area + "/" + parts[1], index, 1)
                else:
                    continue
            elif path.startswith(folder + "/"):
                candidate = (folder, index, 2)
            else:
                continue
            # A named folder wins over a wildcard; a longer name over a shorter one.
            if best is None or (candidate[2], len(candidate[0])) > (best[2], len(best[0])):
                best = candidate
    return (best[0], best[1]) if best else (None, None)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        # Build trees (any folder with a CMake cache) are not sources.
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def violations(root, layers):
    found = []
    for path in source_files(root):
        own, own_layer = folder_of(path, layers)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                where = f"{path}:{number}: {target}"
                if own is None:
                    found.append(f"{where}: {path} is in no folder of the layer table")
                    continue
                other, other_layer = folder_of(target, layers)
                if other is None:
                    found.append(f"{where}: the included file is in no folder of the layer table")
                elif other == own:
                    continue
                elif target.startswith(other + "/tests/"):
                    found.append(f"{where}: the tests of {other} are not test support for {own}")
                elif other_layer >= own_layer:
                    direction = "sideways" if other_layer == own_layer else "up"
                    found.append(f"{where}: points {direction}, from {own} ({layers[own_layer][0]}) "
                                 f"to {other} ({layers[other_layer][0]})")
    return found


def main():
    arguments = sys.argv[1:]
    readme = README
    if len(arguments) >= 2 and arguments[0] == "--layout":
        readme, arguments = arguments[1], arguments[2:]
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(README)))
    try:
        layers = read_layers(readme)
    except (OSError, LayoutError) as error:
        print(error)
        return 1
    found = []
    # The table is held to the tree it describes; a tree of the check's own
    # tests borrows the table and is not held to it.
    if os.path.samefile(os.path.dirname(os.path.abspath(readme)), root):
        found += table_drift(root, layers)
    found += violations(root, layers)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
