#!/usr/bin/python3
"""Lists every lock of production code that is a plain std::mutex,
std::recursive_mutex or std::shared_mutex (or a timed one), and exits
non-zero when there is one. Locks are kelo::Mutex or kelo::RecursiveMutex
(platform/base/mutex.h), which clang's thread-safety analysis follows (see
the README's conventions).

Usage: check_locks.py [ROOT]   (ROOT defaults to the repository root)

Any mention of such a type in code is a lock declared (a member, a global,
a static, one made with new or held by a smart pointer), except as the
argument of a standard lock holder (std::lock_guard<std::mutex>), which
declares no lock of its own. Comments and string literals do not count.
Tests, test support and benchmarks may keep plain locks.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_members import source_files  # noqa: E402  (the same production files)

# The capability itself holds the standard lock it stands for.
CAPABILITY = "platform/base/mutex.h"
# Files whose plain locks stay, each with its reason (the README repeats
# this list). None at present.
KEPT = {}

PLAIN_LOCK = re.compile(r"\bstd::((?:recursive_|shared_)?(?:timed_)?mutex)\b")
LOCK_HOLDER = re.compile(r"\bstd::(?:lock_guard|unique_lock|scoped_lock|shared_lock)\s*<\s*$")
COMMENT_OR_TEXT = re.compile(r'//.*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')


def code_lines(text):
    """The lines of a source text with comments and literals blanked out."""
    in_block = False
    for line in text.splitlines():
        if in_block:
            end = line.find("*/")
            if end < 0:
                yield ""
                continue
            line = " " * (end + 2) + line[end + 2:]
            in_block = False
        line = COMMENT_OR_TEXT.sub(lambda match: " " * len(match.group(0)), line)
        start = line.find("/*")
        if start >= 0:
            line = line[:start]
            in_block = True
        yield line


def plain_locks(root):
    found = []
    for path in source_files(root):
        if path == CAPABILITY or path in KEPT:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(code_lines(text.read()), 1):
                for match in PLAIN_LOCK.finditer(line):
                    if LOCK_HOLDER.search(line[:match.start()]):
                        continue
                    found.append(f"{path}:{number}: a plain std::{match.group(1)}; "
                                 "use kelo::Mutex or kelo::RecursiveMutex (platform/base/mutex.h)")
    return found


def report(find, what):
    """Runs find on ROOT (the first argument, else the repository root),
    prints its lines and answers the exit code; what names the count."""
    here = os.path.dirname(os.path.abspath(__file__))
    found = find(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")))
    print("".join(line + "\n" for line in found), end="")
    if not found:
        return 0
    print(f"{len(found)} {what}", file=sys.stderr)
    return 1


def main():
    return report(plain_locks, "plain lock(s)")


if __name__ == "__main__":
    sys.exit(main())
