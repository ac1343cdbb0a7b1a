#!/usr/bin/python3
"""The include-direction check against small trees of its own: it passes a
tree whose includes point down and lists each include that points up or
sideways, reaches into another folder's tests or another program, or leaves
the layer table, and each program the programs table does not hold."""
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


def run_check(files, own_layout=False):
    """The check over a tree of the files; with own_layout the tree's
    README.md is the table, else the repository's table is borrowed."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        layout = ["--layout", os.path.join(root, "README.md")] if own_layout else []
        result = subprocess.run([sys.executable, CHECK, *layout, root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout.splitlines()


TABLE_HEAD = "| folder | library | layer | what it holds |\n| --- | --- | --- | --- |\n"


class IncludeDirections(unittest.TestCase):
    def test_includes_that_point_down_pass(self):
        code, lines = run_check({
            "platform/contracts/a.h": '#include "platform/base/guid.h"\n',
            "store/s.h": '#include "platform/contracts/a.h"\n#include "store/t.h"\n',
            "protocols/hawo/p.cpp": '#include "protocols/framework/f.h"\n#include "protocols/testing/d.h"\n',
            "protocols/hawo/tests/p_test.cpp": '#include "protocols/hawo/tests/support.h"\n',
            "devices/zared/tests/z_test.cpp": '#include "devices/framework/testing/test_device.h"\n',
            "bench/b.cpp": '#include "protocols/hawo/p.h"\n',
            "programs/orlan/window/w.cpp": '#include "kits/companion/data/d.h"\n#include "frame/app/kelo_app.h"\n'
                                           '#include "platform/base/guid.h"\n#include "programs/orlan/core/o.h"\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_each_include_against_the_layers_is_listed(self):
        cases = [
            ("platform/corelib/text/t.cpp", "store/kelo_store.h", "points up"),
            ("platform/corelib/xml/x.cpp", "platform/corelib/notices/notice.h", "points sideways"),
            ("transports/framework/cache.h", "parsers/framework/parser_interfaces.h", "points sideways"),
            ("protocols/hawo/p.cpp", "protocols/printer/protocol_printer.h", "points sideways"),
            ("parsers/zero_value/z.h", "devices/module_kit/kit_device.h", "points sideways"),
            ("engines/devices/tests/e.cpp", "devices/framework/tests/test_device.h", "are not test support"),
            ("platform/contracts/c.h", "nowhere/x.h", "in no folder of the layer table"),
            ("tools/t.cpp", "store/kelo_store.h", "in no folder of the layer table"),
            # The controller's rows stand below orlan's: only the program rule holds this one.
            ("programs/orlan/window/w.cpp", "programs/kelocontroller/core/c.h", "never another program"),
            ("kits/companion/data/d.cpp", "programs/orlan/core/o.h", "points up"),
        ]
        for source, target, reason in cases:
            with self.subTest(source=source, target=target):
                code, lines = run_check({source: f'#include <vector>\n#include "{target}"\n'})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(f"{source}:2: {target}:"), lines[0])
                self.assertIn(reason, lines[0])

    def test_the_table_is_the_rule_and_is_held_to_its_tree(self):
        table = TABLE_HEAD + ("| `base` | `lib_base` | bottom | b |\n"
                              "| `top` | `lib_top` | top | t |\n\nAfter the table.\n")
        tree = {"README.md": table,
                "base/CMakeLists.txt": "add_library(lib_base b.cpp)\n", "base/b.h": "",
                "top/CMakeLists.txt": "add_library(lib_top t.cpp)\n", "top/t.cpp": '#include "base/b.h"\n'}
        self.assertEqual(run_check(tree, own_layout=True), (0, []))
        # Turning the rows round turns the include against the layers.
        swapped = dict(tree, **{"README.md": TABLE_HEAD + "| `top` | `lib_top` | top | t |\n"
                                              "| `base` | `lib_base` | bottom | b |\n"})
        code, lines = run_check(swapped, own_layout=True)
        self.assertEqual(code, 1)
        self.assertTrue(any("points up, from top (top) to base (bottom)" in line for line in lines), lines)

    def test_a_table_that_drifts_from_the_tree_is_listed(self):
        cases = [
            ("| `gone` | | bottom | g |\n", "names the folder gone, which does not exist"),
            ("| `base` | `lib_renamed` | bottom | b |\n", "the library lib_renamed of base is defined in no CMake file"),
            ("| `base` | | one | b |\n| `top` | | two | t |\n| `more` | | one | m |\n", "do not stand together"),
        ]
        for rows, reason in cases:
            with self.subTest(reason=reason):
                code, lines = run_check({"README.md": TABLE_HEAD + rows, "base/CMakeLists.txt": "add_library(lib_base)\n",
                                         "top/t.h": "", "more/m.h": ""}, own_layout=True)
                self.assertEqual(code, 1)
                self.assertTrue(any(reason in line for line in lines), lines)

    def test_the_programs_table_holds_every_program_folder_and_executable(self):
        programs_head = "| program | folder | main source | kits | how to start |\n| --- | --- | --- | --- | --- |\n"
        row = "| `tool` | `programs/tool` | `programs/tool/main.cpp` | | `bin/tool` |\n"
        tree = {"README.md": TABLE_HEAD + "| `base` | | bottom | b |\n| `programs/tool` | | tool | t |\n\n"
                             + programs_head + row,
                "base/CMakeLists.txt": "add_executable(base_helper tests/helper_main.cpp)\n",
                "programs/tool/CMakeLists.txt": "add_executable(tool main.cpp)\n", "programs/tool/main.cpp": ""}
        self.assertEqual(run_check(tree, own_layout=True), (0, []))
        cases = [
            ({"programs/other/o.cpp": ""}, "the folder programs/other has no row in the programs table"),
            ({"base/CMakeLists.txt": "add_executable(base_tool main.cpp)\n"},
             "base/CMakeLists.txt: a library folder builds the program base_tool"),
            ({"programs/tool/CMakeLists.txt": "add_library(tool_core core.cpp)\n"},
             "the program tool is built by no CMake file of programs/tool"),
            ({"README.md": tree["README.md"].replace("tool/main.cpp", "tool/gone.cpp")},
             "the main source programs/tool/gone.cpp of tool does not exist"),
        ]
        for change, reason in cases:
            with self.subTest(reason=reason):
                code, lines = run_check(dict(tree, **change), own_layout=True)
                self.assertEqual(code, 1)
                self.assertTrue(any(reason in line for line in lines), lines)


if __name__ == "__main__":
    unittest.main()
