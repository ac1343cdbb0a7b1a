#!/usr/bin/python3
"""The include-direction check against small trees of its own: it passes a
tree whose includes point down and lists each include that points up or
sideways, reaches into another folder's tests or leaves the layer table."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout.splitlines()


class IncludeDirections(unittest.TestCase):
    def test_includes_that_point_down_pass(self):
        code, lines = run_check({
            "contracts/a.h": '#include "platform/base/guid.h"\n',
            "store/s.h": '#include "contracts/a.h"\n#include "store/t.h"\n',
            "protocols/hawo/p.cpp": '#include "protocols/framework/f.h"\n#include "protocols/testing/d.h"\n',
            "protocols/hawo/tests/p_test.cpp": '#include "protocols/hawo/tests/support.h"\n',
            "devices/zared/tests/z_test.cpp": '#include "devices/framework/testing/test_device.h"\n',
            "bench/b.cpp": '#include "protocols/hawo/p.h"\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_each_include_against_the_layers_is_listed(self):
        cases = [
            ("corelib/text/t.cpp", "store/kelo_store.h", "points up"),
            ("corelib/xml/x.cpp", "corelib/notices/notice.h", "points sideways"),
            ("transports/framework/cache.h", "parsers/framework/parser_interfaces.h", "points sideways"),
            ("protocols/hawo/p.cpp", "protocols/printer/protocol_printer.h", "points sideways"),
            ("parsers/zero_value/z.h", "devices/module_kit/kit_device.h", "points sideways"),
            ("engines/devices/tests/e.cpp", "devices/framework/tests/test_device.h", "are not test support"),
            ("contracts/c.h", "nowhere/x.h", "in no folder of the layer table"),
            ("tools/t.cpp", "store/kelo_store.h", "in no folder of the layer table"),
        ]
        for source, target, reason in cases:
            with self.subTest(source=source, target=target):
                code, lines = run_check({source: f'#include <vector>\n#include "{target}"\n'})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(f"{source}:2: {target}:"), lines[0])
                self.assertIn(reason, lines[0])


if __name__ == "__main__":
    unittest.main()
