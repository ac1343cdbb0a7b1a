#!/usr/bin/python3
"""The scripts that build what they run, against a stand-in cmake that logs
its calls: a tree that does not exist yet is configured with the script's
build type, one that exists keeps its settings, and either way only the
script's own target is built before the program starts. Given a Ninja
build tree, its program target names the program and the plug-ins it loads,
and neither a test program nor a plug-in for tests only."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
BUILD_TREE = sys.argv.pop(1) if len(sys.argv) > 1 else None

# (script, variable naming its tree, build type of a new tree, target, program it starts)
SCRIPT_CASES = [
    ("run.sh", "KELO_RUN_BUILD_DIR", "Release", "kelo_program", "kelo"),
    ("demo.sh", "KELO_DEMO_BUILD_DIR", "RelWithDebInfo", "kelo_demo_run", "kelo_demo_run"),
]


def write_executable(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    os.chmod(path, 0o755)


def run_script(work, script, tree_variable, tree_exists):
    """Runs a copy of the script in a source root of its own; returns the
    logged cmake calls and whether the program started."""
    root = os.path.join(work, "root")
    for name in (script, "build_tree.sh"):
        os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
        shutil.copy(os.path.join(SCRIPTS, name), os.path.join(root, "scripts", name))
    write_executable(os.path.join(root, "scripts", "setup.sh"), "#!/bin/sh\nexit 0\n")
    log = os.path.join(work, "log")
    write_executable(os.path.join(work, "fake", "cmake"), '#!/bin/sh\necho "cmake $*" >> "$LOG"\n')
    tree = os.path.join(work, "tree")
    for program in ("kelo", "kelo_demo_run"):
        write_executable(os.path.join(tree, "bin", program), '#!/bin/sh\necho "started $(basename "$0")" >> "$LOG"\n')
    os.makedirs(os.path.join(tree, "registry"))
    open(os.path.join(tree, "registry", "machine.reg"), "w").close()
    if tree_exists:
        open(os.path.join(tree, "CMakeCache.txt"), "w").close()
    env = dict(os.environ, LOG=log, DISPLAY=":99", PATH=os.path.join(work, "fake") + ":" + os.environ["PATH"])
    env[tree_variable] = tree
    result = subprocess.run(["bash", os.path.join(root, "scripts", script), os.path.join(work, "folder")],
                            env=env, capture_output=True, text=True, check=False)
    with open(log, encoding="utf-8") as lines:
        calls = [re.sub(r" -j \d+ ", " -j N ", line.rstrip("\n")) for line in lines]
    return result, root, tree, calls


class BuildScripts(unittest.TestCase):
    def test_each_script_builds_only_its_target_and_configures_only_a_new_tree(self):
        for script, variable, build_type, target, program in SCRIPT_CASES:
            for tree_exists in (False, True):
                with self.subTest(script=script, tree_exists=tree_exists), tempfile.TemporaryDirectory() as work:
                    result, root, tree, calls = run_script(work, script, variable, tree_exists)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    configure = [f"cmake -S {root} -B {tree} -G Ninja -DCMAKE_BUILD_TYPE={build_type}"]
                    expected = ([] if tree_exists else configure) + [
                        f"cmake --build {tree} -j N --target {target}", f"started {program}"]
                    self.assertEqual(calls, expected)

    @unittest.skipUnless(BUILD_TREE and os.path.exists(os.path.join(BUILD_TREE or "", "build.ninja")),
                         "needs a Ninja build tree")
    def test_the_program_target_names_the_program_and_its_plugins_only(self):
        query = subprocess.run(["ninja", "-C", BUILD_TREE, "-t", "query", "kelo_program"],
                               capture_output=True, text=True, check=True)
        # What the target is built from: the lines below "input:" up to
        # "outputs:" (below that stand the targets that need it, tests among them).
        section = query.stdout.split("outputs:")[0]
        inputs = [line.strip() for line in section.splitlines() if line.startswith("    ")]
        self.assertIn("bin/kelo", inputs)
        self.assertIn("bin/kelo_regsvr", inputs)
        for plugin in ("bin/storage_generic.so", "bin/parser_quorvane_demo.so", "bin/comm_file.so"):
            self.assertIn(plugin, inputs)
        self.assertEqual([i for i in inputs if "test" in i], [])
        subprocess.run(["ninja", "-C", BUILD_TREE, "-t", "query", "kelo_demo_run"], capture_output=True, check=True)


if __name__ == "__main__":
    unittest.main()
