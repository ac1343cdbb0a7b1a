#!/usr/bin/python3
"""The member-name check against a small tree of its own: declarations
named m_... are listed, accesses to the toolkit's own m_ members, tests
and the folders that keep their names are not."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_members.py")

DECLARATIONS = """struct A {
  int m_count = 0;
  std::vector<int> m_rows;
  static const char* m_name;
  Type m_cells[4];
  void F() { rect.m_x = 1; event->m_keyCode = 2; Call(m_y); int z = (m_w == 3); }
  int count_ = 0;
};
"""


class MemberNames(unittest.TestCase):
    def test_declarations_named_m_are_listed_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            for path in ["store/a.h", "store/tests/a_test.cpp", "platform/atl/a.h"]:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(DECLARATIONS)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.split(": the member ")[1].split()[0] for line in result.stdout.splitlines()],
                         ["m_count", "m_rows", "m_name", "m_cells"])
        self.assertTrue(all(line.startswith("store/a.h:") for line in result.stdout.splitlines()))


if __name__ == "__main__":
    unittest.main()
