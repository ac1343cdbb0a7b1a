#!/usr/bin/python3
"""Lists the production files that declare code outside a `kelo::`
namespace, and exits non-zero when one is not in the baseline or when the
baseline still names a file that is now clean. Code lives in a
`kelo::<area>` namespace (see the README's conventions).

Usage: check_namespaces.py [ROOT]   (ROOT defaults to the repository root)

A file is clean when everything outside preprocessor lines, comments and
literals stands inside `namespace kelo` or `namespace kelo::<area>`. What
rightly stays global is recognised, not listed:
  - `namespace std { ... }`: specialisations of the standard's templates
    (std::hash, std::formatter) must be declared there;
  - `extern "C"`: the exported entry points of plug-ins (DllGetClassObject,
    DllCanUnloadNow, ...) that the host finds by their C names;
  - KELO_DECLARE_MODULE, which makes those entry points of a plug-in;
  - `main`, the toolkit's wxIMPLEMENT_APP that stands beside it, and the
    fuzz entry point LLVMFuzzerTestOneInput, called by name;
  - `extern char** environ`, the C library's global;
  - what a C library's headers need at file scope: the disc-image
    library's stream record `struct iso_stream`, which its header declares
    there and shows only to C, and the using-directive of the burning
    library's namespace, whose types the image library's header names
    unqualified;
  - forward declarations `class Name;` at file scope, which name another's
    class (the toolkit's, a stand-in's) where it is declared, and a C
    library's forward typedef `typedef struct name_st NAME;` (the TLS and
    text layout libraries'), which names its type as that library's header
    does.
Tests, test support, benchmarks, fuzz targets and the stand-ins under
platform/ (they keep the global names of the interfaces they stand for) are
not production code here; platform/corelib and platform/contracts are. Until the conversion is finished, BASELINE lists the files still
allowed outside: the list may only shrink.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_locks import report  # noqa: E402
from check_members import source_files  # noqa: E402  (the same production files)

BASELINE = "scripts/namespace_baseline.txt"
# The stand-ins of the platform's interfaces keep their global names; the
# shared interfaces and the core library under platform/ are production code.
NOT_PRODUCTION = ("platform/",)
PLATFORM_PRODUCTION = ("platform/corelib/", "platform/contracts/")

# Comments and literals, in one pass so that a quote in a comment or a
# comment marker in a text is not taken for what it is not.
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"'
                             r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
PREPROCESSOR = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)
KELO_NAMESPACE = re.compile(r"(?:\binline\s+)?\bnamespace\s+kelo(?:\s*::\s*(?:inline\s+)?\w+)*\s*$")
STD_NAMESPACE = re.compile(r"\bnamespace\s+std\s*$")
EXTERN_C = re.compile(r"^\s*extern\s+\"C\"")
STD_SPECIALISATION = re.compile(r"^\s*template\s*<\s*>\s*(?:struct|class)\s+std\s*::")
FORWARD_DECLARATION = re.compile(r"^\s*(?:class|struct|interface)\s+\w+\s*$"
                                 r"|^\s*typedef\s+struct\s+\w+\s+\w+\s*$")
ENTRY_POINT = re.compile(r"^[\w\s:*&<>,]*\b(?:main|LLVMFuzzerTestOneInput)\s*\("
                         r"|^\s*(?:KELO_DECLARE_MODULE\w*|wxIMPLEMENT_APP\w*)\s*\(")
# The C library's own globals, which it declares nowhere for us.
C_LIBRARY_GLOBAL = re.compile(r"^\s*extern\s+char\s*\*\s*\*\s*environ\s*$"
                              r"|^\s*struct\s+iso_stream\s*$|^\s*using\s+namespace\s+burn\s*$")


def blank(match):
    """A comment or literal as blanks (its line breaks kept); a text keeps
    its quotes and, for `extern "C"`, its letter."""
    text = match.group(0)
    if text == '"C"':
        return text
    kept = re.sub(r"[^\n]", " ", text)
    if text.startswith('"') or text.startswith("R\""):
        return '"' + kept[1:-1] + '"'
    return kept


def code_of(text):
    text = COMMENT_OR_TEXT.sub(blank, text)
    return PREPROCESSOR.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def stays_global(head, opens):
    """Whether a declaration at file scope (its text up to the brace or
    semicolon) may stand outside kelo."""
    if EXTERN_C.match(head) or ENTRY_POINT.match(head) or STD_SPECIALISATION.match(head):
        return True
    if C_LIBRARY_GLOBAL.match(head):
        return True
    if opens:
        return bool(KELO_NAMESPACE.search(head) or STD_NAMESPACE.search(head))
    # Another's class named before use: the toolkit's, a stand-in's.
    return bool(FORWARD_DECLARATION.match(head))


def global_lines(text):
    """The line numbers where a declaration at file scope that is neither
    in a kelo namespace nor one of those that stay global begins."""
    code = code_of(text)
    found = []
    depth = 0
    start = 0  # where the declaration now being read began
    for index, char in enumerate(code):
        if char not in "{};":
            continue
        head = code[start:index]
        if depth == 0 and char != "}" and head.strip() and not stays_global(head, char == "{"):
            offset = start + len(head) - len(head.lstrip())
            found.append(code.count("\n", 0, offset) + 1)
        depth = depth + 1 if char == "{" else depth - 1 if char == "}" else depth
        if depth == 0 or char != ";":
            start = index + 1
    tail = code[start:]
    if depth == 0 and tail.strip():
        # A macro at file scope with no semicolon after it.
        offset = start + len(tail) - len(tail.lstrip())
        found.append(code.count("\n", 0, offset) + 1)
    return sorted(set(found))


def production_files(root):
    for path in source_files(root):
        parts = path.split("/")
        if (path.startswith(NOT_PRODUCTION) and not path.startswith(PLATFORM_PRODUCTION)) or "fuzz" in parts[:-1]:
            continue
        if path.endswith((".h", ".cpp")):
            yield path


def outside_files(root):
    """{path: first line of code outside kelo} of the production files."""
    found = {}
    for path in production_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            lines = global_lines(text.read())
        if lines:
            found[path] = lines[0]
    return found


def read_baseline(root):
    allowed = set()
    path = os.path.join(root, BASELINE)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(line)
    return allowed


def faults(root):
    found = outside_files(root)
    allowed = read_baseline(root)
    lines = []
    for path in sorted(set(found) | allowed):
        if path in found and path not in allowed:
            lines.append(f"{path}:{found[path]}: code outside a kelo:: namespace; "
                         f"wrap it in namespace kelo::<area>")
        elif path not in found:
            lines.append(f"{path}: is in a kelo:: namespace (or gone): remove its line from {BASELINE}")
    return lines


def main():
    return report(faults, "fault(s) against the baseline of files outside a kelo:: namespace")


if __name__ == "__main__":
    sys.exit(main())
