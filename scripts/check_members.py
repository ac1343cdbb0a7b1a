#!/usr/bin/python3
"""Lists every data member of production code that is still named m_...,
and exits non-zero when there is one. Members are snake_case_ with a
trailing underscore (see the README's conventions).

Usage: check_members.py [ROOT]   (ROOT defaults to the repository root)

A member is found by its declaration: a type, then the name, then ';', '=',
'{' or '[' (accesses such as `rect.m_x` on the toolkit's own classes are
not declarations). Tests and test support may keep their own names.
"""
import os
import re
import sys

# Where m_ members stay, and why (the README repeats this list).
KEPT = {
    # The value classes stand in for the library classes of the same names,
    # and code written against those classes reads these public members.
    "platform/atl": "CComBSTR::m_str, COleDateTime::m_dt and m_status, COleDateTimeSpan::m_span and m_status",
}


SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".c", ".cc", ".cpp")
SKIPPED_FOLDERS = {"build", ".git", ".cache", "tests", "testing", "bench"}
DECLARATION = re.compile(r"^\s*(?:static\s+|mutable\s+|const\s+|inline\s+)*[A-Za-z_][\w:<>,\s*&]*?[\s*&]"
                         r"(m_[A-Za-z0-9_]+)\s*(?:;|=(?!=)|\{|\[)")


def exempt(path):
    return any(path == folder or path.startswith(folder + "/") for folder in KEPT)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def old_members(root):
    found = []
    for path in source_files(root):
        if exempt(path):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = DECLARATION.match(line)
                if match and "(" not in line[:match.start(1)]:
                    found.append(f"{path}:{number}: the member {match.group(1)} is named m_...")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = old_members(os.path.abspath(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} member(s) named m_...", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
