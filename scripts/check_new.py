#!/usr/bin/python3
"""Lists the owning raw `new` expressions of production code that the
baseline does not allow, and exits non-zero when there is one or when the
baseline allows more than stands. Objects are made by std::make_unique,
MakeManaged or the framework's factories (see the README's conventions).

Usage: check_new.py [ROOT]   (ROOT defaults to the repository root)

Accepted without counting:
  - the factories, the one place each that must say `new` (FACTORIES);
  - placement new (`new (buffer) T`), which makes no owner;
  - a toolkit class (a name that begins with `wx`): what code makes of the
    toolkit's own classes with new it hands to the toolkit, which owns it
    (a window by its parent, a sizer by its window, a menu by its bar, an
    event by the queue, an image handler by the image class);
  - the files of KEPT, each with its reason (the README repeats the list).
Everything else counts, `new (std::nothrow) T` included. Until the
conversion is finished, BASELINE says how many each file still has: the
number may only shrink, and a file that has fewer must have its line
lowered. Comments and string literals do not count; tests, test support
and benchmarks may say new.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_locks import code_lines, report  # noqa: E402  (comments and texts blanked)
from check_members import source_files  # noqa: E402  (the same production files)

BASELINE = "scripts/new_baseline.txt"
# The factories: each makes its objects in one place and hands them out
# already held.
FACTORIES = {
    "platform/corelib/system/managed_object.h": "MakeManagedAs: a counted object and its first reference",
    "platform/com/com_object.h": "MakeComObject: a COM object held by CComPtr",
    "platform/sys/object_core.h": "MakeKernelObject: a kernel object held by its first reference",
    "platform/base/make_unique_nothrow.h": "MakeUniqueNoThrow: null, not an exception, when memory runs out",
    "platform/ui/child_window.h": "MakeChildWindow: a window owned by the parent window the toolkit destroys it with",
    "platform/ui/top_level_window.h": "MakeTopLevelWindow: a dialog or frame its maker ends by Destroy or hands to the toolkit",
}
# Files whose new expressions stay, each with its reason. None at present.
KEPT = {}

NEW = re.compile(r"(?<!\w)(?:::\s*)?new\b")
OPERATOR_NEW = re.compile(r"\boperator\s*$")
TYPE_AFTER = re.compile(r"\s*(?:const\s+)?((?:::)?[A-Za-z_][\w:]*)")
NOTHROW = re.compile(r"\s*\(\s*std::nothrow\s*\)")
TOOLKIT_CLASS = re.compile(r"wx[A-Z]\w*$")


def owning_news(line):
    """The type names of the owning new expressions of one code line."""
    names = []
    if line.lstrip().startswith("#"):
        return names  # #include <new>
    for match in NEW.finditer(line):
        if OPERATOR_NEW.search(line[:match.start()]):
            continue  # operator new declared or called, not an expression
        rest = line[match.end():]
        nothrow = NOTHROW.match(rest)
        if nothrow:
            rest = rest[nothrow.end():]
        elif rest.lstrip().startswith("("):
            continue  # placement new
        name = TYPE_AFTER.match(rest)
        type_name = name.group(1) if name else "?"
        if TOOLKIT_CLASS.match(type_name):
            continue
        names.append(type_name)
    return names


def count_news(root):
    """{path: [(line number, type name), ...]} of the counted new expressions."""
    found = {}
    for path in source_files(root):
        if path in FACTORIES or path in KEPT:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(code_lines(text.read()), 1):
                for type_name in owning_news(line):
                    found.setdefault(path, []).append((number, type_name))
    return found


def read_baseline(root):
    allowed = {}
    path = os.path.join(root, BASELINE)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if line:
                name, count = line.rsplit(None, 1)
                allowed[name] = int(count)
    return allowed


def faults(root):
    found = count_news(root)
    allowed = read_baseline(root)
    lines = []
    for path in sorted(set(found) | set(allowed)):
        news = found.get(path, [])
        limit = allowed.get(path, 0)
        if len(news) > limit:
            for number, type_name in news:
                lines.append(f"{path}:{number}: an owning new {type_name}; use std::make_unique, "
                             f"MakeManaged or the framework's factories ({len(news)} in the file, "
                             f"the baseline allows {limit})")
        elif len(news) < limit:
            target = f"lower its line to {len(news)}" if news else "remove its line"
            lines.append(f"{path}: {len(news)} owning new expression(s), {BASELINE} allows {limit}: {target}")
    return lines


def main():
    return report(faults, "fault(s) against the baseline of owning new expressions")


if __name__ == "__main__":
    sys.exit(main())
