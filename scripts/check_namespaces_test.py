#!/usr/bin/python3
"""The namespace check against a small tree of its own: a production file
with code outside kelo is listed with its first such line unless the
baseline allows it; the entry points, std specialisations and forward
declarations that must stay global, comments, texts, tests, fuzz targets
and platform/ are not; a baseline line whose file is clean must go."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_namespaces.py")

CLEAN = """// A class outside { in a comment; } namespace
#include <cstddef>
#define KELO_SIZE(x) \\
  sizeof(x)
class wxWindow;
typedef struct _PangoLayout PangoLayout;
namespace kelo::store {
namespace {
const char* kText = "} class Outside {";
}  // namespace
class CCell {
  int size_ = 0;
};
}  // namespace kelo::store
namespace std {
template <> struct hash<kelo::store::CCell> { size_t operator()(const kelo::store::CCell&) const; };
}  // namespace std
template <> struct std::less<kelo::store::CCell> {};
extern "C" int KeloEntry();
KELO_DECLARE_MODULE(kClasses);
int main(int argc, char** argv) { return 0; }
"""

CASES = {
    # file: (text, the first line the check names, or None when clean)
    "store/clean.cpp": (CLEAN, None),
    "store/global_class.h": ("#pragma once\nnamespace kelo {\nclass A;\n}\n\nclass CCell {};\n", 6),
    "store/anonymous.cpp": ("#include <map>\n\nnamespace {\nint count_ = 0;\n}\n", 3),
    "store/other.h": ("namespace store {\nclass CCell;\n}\n", 1),
    "store/using.cpp": ("namespace kelo::store {}\nusing namespace kelo::store;\n", 2),
    "store/macro.cpp": ("namespace kelo {}\nKELO_REGISTER(CCell)\n", 2),
    # A forward typedef of a C library's struct stays; any other goes in.
    "store/typedef.h": ("namespace kelo {}\ntypedef int Count;\n", 2),
    # platform/ holds the stand-ins, which keep their names, and production code.
    "platform/corelib/text/global.h": ("class Outside {};\n", 1),
    "platform/contracts/global.h": ("class Outside {};\n", 1),
}


def run_on_tree(files, baseline=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        if baseline is not None:
            os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
            with open(os.path.join(root, "scripts", "namespace_baseline.txt"), "w", encoding="utf-8") as out:
                out.write(baseline)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)


class Namespaces(unittest.TestCase):
    def test_code_outside_kelo_is_listed_with_its_first_line(self):
        files = {path: text for path, (text, _) in CASES.items()}
        outside = "class Outside {};\n"
        files.update({"store/tests/a_test.cpp": outside, "store/testing/fake.h": outside,
                      "bench/a.cpp": outside, "platform/com/unknown.h": outside,
                      "store/tests/fuzz/a_fuzz.cpp": outside, "store/notes.txt": outside})
        result = run_on_tree(files)
        self.assertEqual(result.returncode, 1)
        found = {line.split(":")[0]: int(line.split(":")[1]) for line in result.stdout.splitlines()}
        expected = {path: line for path, (_, line) in CASES.items() if line is not None}
        self.assertEqual(found, expected)

    def test_the_baseline_may_only_shrink(self):
        files = {"store/clean.cpp": CLEAN, "store/other.h": CASES["store/other.h"][0]}
        cases = [
            # (baseline, exit code, what the check says)
            ("# a comment\nstore/other.h\n", 0, ""),
            ("", 1, "store/other.h:1: code outside a kelo:: namespace; wrap it in namespace kelo::<area>\n"),
            ("store/other.h\nstore/clean.cpp\nstore/gone.h\n", 1,
             "store/clean.cpp: is in a kelo:: namespace (or gone): remove its line from "
             "scripts/namespace_baseline.txt\n"
             "store/gone.h: is in a kelo:: namespace (or gone): remove its line from "
             "scripts/namespace_baseline.txt\n"),
        ]
        for baseline, code, said in cases:
            with self.subTest(baseline=baseline):
                result = run_on_tree(files, baseline)
                self.assertEqual((result.returncode, result.stdout), (code, said))


if __name__ == "__main__":
    unittest.main()
