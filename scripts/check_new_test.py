#!/usr/bin/python3
"""The new-expression check against a small tree of its own: owning new
expressions of production code beyond the baseline are listed with file and
line; placement new, the toolkit's classes, operator new, comments, texts,
tests and the factories are not; a file with fewer than its baseline line
must have the line lowered. The files the check keeps and the factories are
the ones the README names."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_new.py")

EXPRESSIONS = """#include <new>
struct A {
  A() : rows_(new Rows), names_(new (std::nothrow) char[8]) {}
  void* operator new(size_t size);
  void F() { Add(new ::kelo::Cell(1)); auto* p = ::new (buffer_) Cell; }
  void G() { sizer_->Add(new wxButton(this, wxID_OK)); wxImage::AddHandler(new wxPNGHandler); }
  // new Cell in a comment
  const char* text_ = "new Cell";
  /* new Cell
     new Cell */ int renewed_ = 0;
};
"""


def load_check():
    spec = importlib.util.spec_from_file_location("check_new", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_on_tree(files, baseline=None):
    with tempfile.TemporaryDirectory() as root:
        for path in files:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(EXPRESSIONS)
        if baseline is not None:
            os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
            with open(os.path.join(root, "scripts", "new_baseline.txt"), "w", encoding="utf-8") as out:
                out.write(baseline)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)


class OwningNew(unittest.TestCase):
    def test_owning_news_of_production_code_are_listed_with_their_lines(self):
        result = run_on_tree(["store/a.h", "store/tests/a_test.cpp", "bench/a.cpp",
                              "platform/corelib/system/managed_object.h"])
        self.assertEqual(result.returncode, 1)
        found = [(line.split(":")[0], int(line.split(":")[1]), line.split("owning new ")[1].split(";")[0])
                 for line in result.stdout.splitlines()]
        self.assertEqual(found, [("store/a.h", 3, "Rows"), ("store/a.h", 3, "char"), ("store/a.h", 5, "::kelo::Cell")])

    def test_the_baseline_may_only_shrink(self):
        cases = [
            # (baseline, exit code, what the check says)
            ("store/a.h 3\n", 0, ""),
            ("# a comment\nstore/a.h 4\n", 1, "store/a.h: 3 owning new expression(s), scripts/new_baseline.txt "
                                             "allows 4: lower its line to 3\n"),
            ("store/a.h 3\nstore/gone.h 2\n", 1, "store/gone.h: 0 owning new expression(s), "
                                                 "scripts/new_baseline.txt allows 2: remove its line\n"),
        ]
        for baseline, code, said in cases:
            with self.subTest(baseline=baseline):
                result = run_on_tree(["store/a.h"], baseline)
                self.assertEqual((result.returncode, result.stdout), (code, said))
        grown = run_on_tree(["store/a.h"], "store/a.h 2\n")
        self.assertEqual(grown.returncode, 1)
        self.assertEqual(len(grown.stdout.splitlines()), 3)
        self.assertIn("(3 in the file, the baseline allows 2)", grown.stdout)

    def test_every_factory_and_kept_file_is_named_in_the_readme(self):
        with open(os.path.join(HERE, "..", "README.md"), encoding="utf-8") as readme:
            text = readme.read()
        check = load_check()
        for path in list(check.FACTORIES) + list(check.KEPT):
            self.assertIn(f"`{path}`", text)


if __name__ == "__main__":
    unittest.main()
