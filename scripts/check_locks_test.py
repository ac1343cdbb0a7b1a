#!/usr/bin/python3
"""The lock check against a small tree of its own: plain standard locks
declared in production code are listed with file and line; the lock holders
over them, comments, texts, tests and the capability itself are not. The
files the check keeps are the ones the README names."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_locks.py")

DECLARATIONS = """struct A {
  std::mutex lock_;
  mutable std::recursive_mutex guard_;
  std::shared_mutex readers_;
  std::unique_ptr<std::timed_mutex> timed_;
  void F() { std::lock_guard<std::mutex> hold(*other_); std::unique_lock<std::recursive_mutex> u(guard_); }
  // std::mutex in a comment
  const char* text_ = "std::mutex";
  /* std::mutex
     std::mutex */ kelo::Mutex own_;
};
static std::mutex g_lock;
std::mutex& Lock() { static auto* lock = new std::mutex; return *lock; }
"""


def load_check():
    spec = importlib.util.spec_from_file_location("check_locks", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class PlainLocks(unittest.TestCase):
    def test_plain_locks_of_production_code_are_listed_with_their_lines(self):
        with tempfile.TemporaryDirectory() as root:
            for path in ["store/a.h", "store/tests/a_test.cpp", "bench/a.cpp", "platform/base/mutex.h"]:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(DECLARATIONS)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        found = [(line.split(":")[0], int(line.split(":")[1]), line.split("plain ")[1].split(";")[0])
                 for line in result.stdout.splitlines()]
        self.assertEqual(found, [("store/a.h", 2, "std::mutex"), ("store/a.h", 3, "std::recursive_mutex"),
                                 ("store/a.h", 4, "std::shared_mutex"), ("store/a.h", 5, "std::timed_mutex"),
                                 ("store/a.h", 12, "std::mutex"), ("store/a.h", 13, "std::mutex"),
                                 ("store/a.h", 13, "std::mutex")])

    def test_a_tree_without_plain_locks_passes(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "store"))
            with open(os.path.join(root, "store/a.h"), "w", encoding="utf-8") as out:
                out.write("kelo::Mutex lock_;\nint count_ KELO_GUARDED_BY(lock_);\n")
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_every_kept_file_is_named_in_the_readme(self):
        with open(os.path.join(HERE, "..", "README.md"), encoding="utf-8") as readme:
            text = readme.read()
        for path in load_check().KEPT:
            self.assertIn(f"`{path}`", text)


if __name__ == "__main__":
    unittest.main()
