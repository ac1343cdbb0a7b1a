#!/usr/bin/python3
"""Lists every #include "..." that points up or sideways between the tree's
subsystem folders, and exits non-zero when there is one.

Usage: check_includes.py [ROOT]   (ROOT defaults to the repository root)

A file may include the files of its own folder and anything of a lower
layer. The folder of a file is the most specific entry of LAYERS that holds
it; "area/*" stands for every folder directly below area/ that no other
entry names. Test support that other folders share lives in a folder of its
own (a testing/ folder or a test-support library); another folder's tests/
are never included. A file in no folder of the table, or an include of one,
is listed too, so that a new folder is placed in the table before it is used.
"""
import os
import re
import sys

# The layers, lowest first.
LAYERS = [
    ("platform", ["platform"]),
    ("contracts", ["contracts", "export/contract"]),
    # The export modules' contract, which the modules themselves include.
    ("export contract", ["engines/export"]),
    ("text helpers", ["corelib/text"]),
    ("system utilities", ["corelib/system"]),
    # The arithmetic that device modules, parsers and views share.
    ("shared arithmetic", ["corelib/maths"]),
    ("dates and times", ["corelib/date_time"]),
    ("variants", ["corelib/variants"]),
    ("storage client", ["corelib/storage_client"]),
    ("XML and notices", ["corelib/xml", "corelib/notices"]),
    ("record format", ["record_format"]),
    ("store model", ["store"]),
    ("frameworks", ["storage/generic", "storage/filesystem", "engines/host", "engines/framework", "devices/framework",
                    "transports/framework", "protocols/framework", "parsers/framework", "export/layout"]),
    ("frameworks on frameworks", ["protocols/ng", "protocols/http", "devices/module_kit", "parsers/char_data",
                                  "parsers/input_filters", "parsers/regex_module", "parsers/zero_value",
                                  "export/pdf_writer"]),
    # The stages that lay a record out, shared by the export modules.
    ("print stages", ["export/stages"]),
    ("device module shell", ["devices/module_shell"]),
    ("stream parser framework", ["parsers/stream"]),
    ("packet parse data", ["parsers/binary_data"]),
    ("parser families", ["parsers/melag_stream", "parsers/shell"]),
    ("shared test support", ["protocols/testing"]),
    ("shared view code", ["views/common"]),
    ("colour pop-up", ["views/colour_popup"]),
    ("option tree", ["views/option_tree"]),
    ("modules", ["engines/*", "devices/*", "transports/*", "protocols/*", "parsers/*", "channels/*", "export/*",
                 "views/*"]),
    # The PDF export module; its tests sign with the security engine's test
    # keys.
    ("export modules", ["export/pdf"]),
    ("application core", ["frame/app"]),
    ("application windows", ["frame/app_windows"]),
    ("dialog kit", ["frame/dialog_kit"]),
    ("menu builders", ["frame/menus"]),
    ("application frame", ["frame/*", "devices/quorvane_demo/road"]),
    ("document windows", ["frame/documents", "frame/views"]),
    ("main window", ["frame/main"]),
    ("main program", ["main"]),
    ("benchmarks", ["bench"]),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".c", ".cc", ".cpp")
SKIPPED_FOLDERS = {"build", ".git", ".cache"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The table's folder that holds path and its layer index, or (None, None)."""
    parts = path.split("/")
    best = None
    for index, (_, folders) in enumerate(LAYERS):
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


def violations(root):
    found = []
    for path in source_files(root):
        own, own_layer = folder_of(path)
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
                other, other_layer = folder_of(target)
                if other is None:
                    found.append(f"{where}: the included file is in no folder of the layer table")
                elif other == own:
                    continue
                elif target.startswith(other + "/tests/"):
                    found.append(f"{where}: the tests of {other} are not test support for {own}")
                elif other_layer >= own_layer:
                    direction = "sideways" if other_layer == own_layer else "up"
                    found.append(f"{where}: points {direction}, from {own} ({LAYERS[own_layer][0]}) "
                                 f"to {other} ({LAYERS[other_layer][0]})")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = violations(os.path.abspath(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
