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
before it is used. A program (a folder directly below programs/) includes
kits, the product's libraries and the platform, never another program.
When ROOT is the README's own tree, the tables are held to it as well: each
folder the layout table names exists and each library it names is defined
in that folder's CMake files; each row of the programs table (| program |
folder | main source | ...) names a folder below programs/ whose CMake
files build that program from a main source that exists, every folder
below programs/ has a row, and no folder outside programs/ and bench/
builds a program (an executable whose first source is not test support).
"""
import os
import re
import sys

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "README.md")
TABLE_HEAD = re.compile(r"\|\s*folder\s*\|\s*library\s*\|\s*layer\s*\|")
PROGRAMS_HEAD = re.compile(r"\|\s*program\s*\|\s*folder\s*\|\s*main source\s*\|")
PROGRAMS = "programs"
# Where executables other than test helpers may be built.
PROGRAM_ROOTS = (PROGRAMS, "bench")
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


def read_programs(readme):
    """The rows of the README's programs table: a list of (program, folder,
    main source), empty when the README has no such table."""
    with open(readme, encoding="utf-8") as text:
        lines = text.read().splitlines()
    head = next((i for i, line in enumerate(lines) if PROGRAMS_HEAD.match(line)), None)
    if head is None:
        return []
    rows = []
    for number, line in enumerate(lines[head + 2:], head + 3):
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        names = [NAME.findall(cell) for cell in cells[:3]]
        if len(cells) < 3 or not all(names):
            raise LayoutError(f"{readme}:{number}: a program's row needs its program, folder and main source")
        rows.append((names[0][0], names[1][0], names[2][0]))
    return rows


def program_of(path):
    """The program whose folder holds path, or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == PROGRAMS else None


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


ADD_EXECUTABLE = re.compile(r"\badd_executable\(\s*([\w$.{}-]+)\s+([^\s)]+)")


def program_drift(root, programs):
    """What the programs table and the tree's executables disagree on."""
    found = []
    for program, folder, main_source in programs:
        if program_of(folder + "/x") is None or not os.path.isdir(os.path.join(root, folder)):
            found.append(f"README.md: the program {program} names the folder {folder}, which is no folder below programs/")
            continue
        if not os.path.isfile(os.path.join(root, main_source)):
            found.append(f"README.md: the main source {main_source} of {program} does not exist")
        builds = re.compile(r"\badd_executable\(\s*" + re.escape(program) + r"\s")
        if not any(builds.search(open(path, encoding="utf-8").read()) for path in cmake_texts_for(root, folder)):
            found.append(f"README.md: the program {program} is built by no CMake file of {folder}")
    named = {folder for _, folder, _ in programs}
    if os.path.isdir(os.path.join(root, PROGRAMS)):
        for entry in sorted(os.listdir(os.path.join(root, PROGRAMS))):
            folder = f"{PROGRAMS}/{entry}"
            if os.path.isdir(os.path.join(root, folder)) and folder not in named:
                found.append(f"README.md: the folder {folder} has no row in the programs table")
    for path in tree_files(root, lambda name: name == "CMakeLists.txt"):
        if path.split("/")[0] in PROGRAM_ROOTS:
            continue
        for match in ADD_EXECUTABLE.finditer(open(os.path.join(root, path), encoding="utf-8").read()):
            if not {"tests", "testing"} & set(match.group(2).split("/")[:-1]):
                found.append(f"{path}: a library folder builds the program {match.group(1)}")
    return found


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


def tree_files(root, wanted):
    """The paths below root of the files whose names are wanted."""
    for folder, subfolders, files in os.walk(root):
        # Build trees (any folder with a CMake cache) are not sources.
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if wanted(name):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def source_files(root):
    return tree_files(root, lambda name: name.endswith(SOURCE_SUFFIXES))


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
                mine, theirs = program_of(path), program_of(target)
                if other is None:
                    found.append(f"{where}: the included file is in no folder of the layer table")
                elif mine and theirs and mine != theirs:
                    found.append(f"{where}: the program {mine} includes the program {theirs}; a program "
                                 "includes kits, the product's libraries and the platform, never another program")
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
        programs = read_programs(readme)
    except (OSError, LayoutError) as error:
        print(error)
        return 1
    found = []
    # The table is held to the tree it describes; a tree of the check's own
    # tests borrows the table and is not held to it.
    if os.path.samefile(os.path.dirname(os.path.abspath(readme)), root):
        found += table_drift(root, layers) + program_drift(root, programs)
    found += violations(root, layers)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
