#!/usr/bin/python3
"""The precompiled header check against compile commands of its own: a unit
whose options, macros or header differ from the header's making is listed;
search folders and path macros of its own are not."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_pch_flags.py")

FLAGS = "-DKELO_SOURCE_DIR=\\\"/src\\\" -I/src -g -fPIC -fvisibility=hidden -Wall -std=c++20"
HOST = "host.dir/cmake_pch.hxx"
MAKING = (f"clang++ {FLAGS} -Winvalid-pch -Xclang -emit-pch -Xclang -include -Xclang /b/{HOST} "
          f"-x c++-header -o {HOST}.pch -c /b/host.dir/cmake_pch.hxx.cxx")


def reading(flags=FLAGS, header=f"/b/{HOST}.pch"):
    return (f"clang++ {flags} -Winvalid-pch -Xclang -include-pch -Xclang {header} "
            f"-Xclang -include -Xclang /b/{HOST} -o unit.o -c /src/unit.cpp")


def run(commands):
    with tempfile.TemporaryDirectory() as build:
        units = [{"directory": "/b", "file": "/b/host.dir/cmake_pch.hxx.cxx", "command": MAKING}]
        units += [{"directory": "/b", "file": "/src/unit.cpp", "command": c} for c in commands]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(units, f)
        return subprocess.run([sys.executable, CHECK, build], capture_output=True, text=True)


class PrecompiledHeaderFlags(unittest.TestCase):
    def test_units_with_the_header_flags_pass(self):
        cases = {
            "same flags": reading(),
            "search folders of its own": reading(FLAGS + " -isystem /usr/include/wx-3.2 -I/src/gen"),
            "a path macro of its own": reading(FLAGS + " -DEXCHANGE_PEER=\\\"/b/bin/peer\\\""),
        }
        for name, command in cases.items():
            with self.subTest(name):
                result = run([command])
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_units_with_other_flags_are_listed(self):
        cases = {
            "another option": (reading(FLAGS + " -pthread"), "options"),
            "another visibility": (reading(FLAGS.replace("hidden", "default")), "options"),
            "the header's macro missing": (reading(FLAGS.replace("-DKELO_SOURCE_DIR=\\\"/src\\\"", "")),
                                           "macro KELO_SOURCE_DIR"),
            "a reserved macro of its own": (reading(FLAGS + " -D_FILE_OFFSET_BITS=64"), "_FILE_OFFSET_BITS"),
            "a header no unit makes": (reading(header="/b/other.dir/cmake_pch.hxx.pch"), "no unit of the tree"),
        }
        for name, (command, fault) in cases.items():
            with self.subTest(name):
                result = run([reading(), command])
                self.assertEqual(result.returncode, 1)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                self.assertIn(fault, result.stdout)


if __name__ == "__main__":
    unittest.main()
