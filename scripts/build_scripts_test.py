#!/usr/bin/python3
"""The scripts that build what they run, against a stand-in cmake that logs
its calls: a tree that does not exist yet is configured with the script's
build type, one that exists keeps its settings, and either way only the
script's own target is built before the program starts; the test run
sets up once and configures its ThreadSanitizer tree once, before its build.
A fresh tree's test runner starts the runs its seed of times names as long
first. Given a Ninja
build tree, its program target names the program and the plug-ins it loads,
and neither a test program nor a plug-in for tests only. The test runner
lists every skip, of whatever kind, with its reason."""
import json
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


# The set-up's OPC UA peer, whose lock file pins one package.
PEER_LOCK = {"name": "peer", "lockfileVersion": 3, "requires": True,
             "packages": {"": {"name": "peer", "dependencies": {"pinned": "1.0.0"}},
                          "node_modules/pinned": {"version": "1.0.0", "integrity": "sha512-one"}}}


def installed_record(version):
    """What npm records in node_modules/.package-lock.json once it installed
    the pinned package at that version."""
    return {"name": "peer", "lockfileVersion": 3, "requires": True,
            "packages": {"node_modules/pinned": {"version": version, "integrity": "sha512-one"}}}


def run_with_setup(work, script, installed, arguments=()):
    """Runs a copy of the script with the real set-up in a source root whose
    Debian packages and locale are there and whose peer is installed as
    given (None: not at all); returns the result and the logged calls of
    npm, apt-get, cmake and the program."""
    root = os.path.join(work, "root")
    os.makedirs(os.path.join(root, "scripts"))
    for name in (script, "setup.sh", "build_tree.sh", "packages.txt"):
        shutil.copy(os.path.join(SCRIPTS, name), os.path.join(root, "scripts", name))
    peer = os.path.join(root, "platform", "corelib", "opcua", "tests", "peer")
    os.makedirs(peer)
    with open(os.path.join(peer, "package-lock.json"), "w", encoding="utf-8") as out:
        json.dump(PEER_LOCK, out)
    if installed is not None:
        os.makedirs(os.path.join(peer, "node_modules"))
        with open(os.path.join(peer, "node_modules", ".package-lock.json"), "w", encoding="utf-8") as out:
            json.dump(installed, out)
    fake = os.path.join(work, "fake")
    write_executable(os.path.join(fake, "dpkg-query"), "#!/bin/sh\nprintf 'install ok installed'\n")
    write_executable(os.path.join(fake, "locale"), "#!/bin/sh\necho de_DE.utf8\n")
    for tool in ("npm", "node", "apt-get", "sudo", "cmake"):
        write_executable(os.path.join(fake, tool), '#!/bin/sh\necho "%s $* in $(pwd)" >> "$LOG"\n' % tool)
    tree = os.path.join(work, "tree")
    write_executable(os.path.join(tree, "bin", "kelo"), '#!/bin/sh\necho "started kelo" >> "$LOG"\n')
    os.makedirs(os.path.join(tree, "registry"))
    open(os.path.join(tree, "registry", "machine.reg"), "w").close()
    open(os.path.join(tree, "CMakeCache.txt"), "w").close()
    log = os.path.join(work, "log")
    open(log, "w").close()
    env = dict(os.environ, LOG=log, DISPLAY=":99", KELO_RUN_BUILD_DIR=tree, PATH=fake + ":" + os.environ["PATH"])
    result = subprocess.run(["bash", os.path.join(root, "scripts", script), *arguments], env=env, cwd=work,
                            capture_output=True, text=True, check=False)
    with open(log, encoding="utf-8") as lines:
        calls = [line.rstrip("\n").replace(work, "WORK") for line in lines if not line.startswith("cmake")]
    return result, calls


class SetUp(unittest.TestCase):
    PEER = "WORK/root/platform/corelib/opcua/tests/peer"
    NPM_CI = f"npm ci --no-audit --no-fund --ignore-scripts --silent in {PEER}"

    def test_the_tests_peer_is_installed_only_when_npm_recorded_another_or_none(self):
        for installed, calls in ((installed_record("1.0.0"), []),
                                 (installed_record("0.9.0"), [self.NPM_CI]),
                                 ({"packages": {}}, [self.NPM_CI]),
                                 (None, [self.NPM_CI])):
            with self.subTest(installed=installed), tempfile.TemporaryDirectory() as work:
                result, logged = run_with_setup(work, "setup.sh", installed)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(logged, calls)

    def test_the_program_starts_without_npm_even_where_the_peer_is_missing(self):
        for installed in (installed_record("1.0.0"), None):
            with self.subTest(installed=installed), tempfile.TemporaryDirectory() as work:
                result, logged = run_with_setup(work, "run.sh", installed, [os.path.join(work, "folder")])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(logged, ["started kelo"])


class TestScript(unittest.TestCase):
    def test_the_run_sets_up_once_and_configures_the_thread_sanitizer_tree_before_building_it(self):
        with tempfile.TemporaryDirectory() as work:
            root = os.path.join(work, "root")
            for name in ("test.sh", "test_tsan.sh", "tsan_cmake.sh", "clang_cmake.sh", "stages.sh"):
                os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
                shutil.copy(os.path.join(SCRIPTS, name), os.path.join(root, "scripts", name))
            write_executable(os.path.join(root, "scripts", "setup.sh"), '#!/bin/sh\necho "set-up" >> "$LOG"\n')
            log = os.path.join(work, "log")
            for tool in ("cmake", "ctest"):
                write_executable(os.path.join(work, "fake", tool), '#!/bin/sh\necho "%s $*" >> "$LOG"\n' % tool)
            env = dict(os.environ, LOG=log, PATH=os.path.join(work, "fake") + ":" + os.environ["PATH"])
            for variable in ("KELO_BUILD_DIR", "KELO_TSAN_BUILD_DIR", "KELO_SET_UP_DONE", "KELO_TSAN_CONFIGURED",
                             "KELO_STAGE_LOG"):
                env.pop(variable, None)
            result = subprocess.run(["bash", os.path.join(root, "scripts", "test.sh"), "-R", "Some"], env=env,
                                    capture_output=True, text=True, check=False)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            with open(log, encoding="utf-8") as lines:
                calls = [line.split(" -j ")[0].strip() for line in lines]
            tsan = os.path.join(root, "build", "tsan")
            configures = [c for c in calls if c.startswith("cmake -S") and f"-B {tsan} " in c]
            self.assertEqual(len(configures), 1, calls)
            self.assertIn("-DKELO_TSAN=ON", configures[0])
            self.assertLess(calls.index(configures[0]), calls.index(f"cmake --build {tsan}"))
            self.assertEqual(calls.count("set-up"), 1, calls)


# A GoogleTest program's output, as GoogleTest writes it, for the cases its
# filter (argument or environment) selects: one skips with a reason, one
# with none, one passes.
FAKE_GTEST = r"""#!/usr/bin/python3
import os, sys
CASES = {
    "Plain.Skips": "s.cpp:4: Skipped\nno peer here\n\n[  SKIPPED ] Plain.Skips (0 ms)",
    "Plain.Bare": "s.cpp:5: Skipped\n\n[  SKIPPED ] Plain.Bare (0 ms)",
    "Plain.Passes": "[       OK ] Plain.Passes (0 ms)",
}
chosen = os.environ.get("GTEST_FILTER", "*")
for argument in sys.argv[1:]:
    if argument.startswith("--gtest_filter="):
        chosen = argument.split("=", 1)[1]
skipped = []
for name, lines in CASES.items():
    if chosen in ("*", name):
        print("[ RUN      ] " + name + "\n" + lines)
        skipped += [name] if "SKIPPED" in lines else []
if skipped:
    print("[  SKIPPED ] %d tests, listed below:" % len(skipped))
    for name in skipped:
        print("[  SKIPPED ] " + name)
"""

PYTHON_CASES = """import unittest
class Peer(unittest.TestCase):
    @unittest.skip("needs a peer")
    def test_talks(self):
        pass
    def test_passes(self):
        pass
unittest.main()
"""

# Each kind of skip ctest knows, and the cases a passing run skipped.
SKIP_PROJECT = r"""cmake_minimum_required(VERSION 3.20)
project(skips NONE)
enable_testing()
set(gtest ${CMAKE_SOURCE_DIR}/fake_gtest)
foreach(name Plain.Skips Plain.Bare Plain.Passes)
  add_test(NAME ${name} COMMAND ${gtest} --gtest_filter=${name})
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endforeach()
add_test(NAME by_environment COMMAND ${CMAKE_COMMAND} -E env GTEST_FILTER=Plain.Skips ${gtest})
add_test(NAME by_pattern COMMAND sh -c "echo checking; echo 'SKIP: no scanner attached'; echo done")
set_tests_properties(by_pattern PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP:")
add_test(NAME by_code COMMAND sh -c "echo 'no database server here'; exit 77")
set_tests_properties(by_code PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME python_cases COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/python_cases.py -v)
add_test(NAME python_quiet COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/python_cases.py)
add_test(NAME skip_then_error COMMAND sh -c "echo '[  SKIPPED ] Plain.Other (0 ms)'; exit 3")
set_tests_properties(skip_then_error PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
"""


class TestRunner(unittest.TestCase):
    def test_every_skip_is_listed_with_its_reason(self):
        with tempfile.TemporaryDirectory() as work:
            source, tree = os.path.join(work, "source"), os.path.join(work, "tree")
            write_executable(os.path.join(source, "fake_gtest"), FAKE_GTEST)
            for name, text in (("CMakeLists.txt", SKIP_PROJECT), ("python_cases.py", PYTHON_CASES)):
                with open(os.path.join(source, name), "w", encoding="utf-8") as out:
                    out.write(text)
            subprocess.run(["cmake", "-S", source, "-B", tree], capture_output=True, check=True)
            run = subprocess.run([sys.executable, os.path.join(SCRIPTS, "run_tests.py"), tree, "4"],
                                 capture_output=True, text=True, check=False)
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            listed = [line for line in run.stdout.splitlines() if line.startswith(("skipped:", "failed:"))]
            self.assertEqual(listed, [
                "skipped: Plain.Bare: no reason given",
                "skipped: Plain.Skips: no peer here",
                "skipped: by_code: no database server here",
                "skipped: by_environment: Plain.Skips: no peer here",
                "skipped: by_pattern: SKIP: no scanner attached",
                "skipped: fake_gtest (whole): Plain.Bare: no reason given",
                "skipped: fake_gtest (whole): Plain.Skips: no peer here",
                "skipped: python_cases: test_talks: needs a peer",
                "skipped: python_quiet: 1 Python cases: unnamed without -v",
                "failed: skip_then_error",
            ])
            self.assertIn(": 1 failed, 9 skipped;", run.stdout)

    def test_a_fresh_tree_starts_the_runs_the_seed_names_long_first(self):
        with tempfile.TemporaryDirectory() as work:
            scripts, source, tree = (os.path.join(work, name) for name in ("scripts", "source", "tree"))
            os.makedirs(scripts)
            shutil.copy(os.path.join(SCRIPTS, "run_tests.py"), scripts)
            with open(os.path.join(scripts, "test_times_seed.json"), "w", encoding="utf-8") as out:
                out.write('{"alone:seeded_long": 40.0}')
            log = os.path.join(work, "started")
            project = "cmake_minimum_required(VERSION 3.20)\nproject(order NONE)\nenable_testing()\n"
            for name in ("first_listed", "seeded_long", "last_listed"):
                project += 'add_test(NAME %s COMMAND sh -c "echo %s >> %s")\n' % (name, name, log)
            os.makedirs(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w", encoding="utf-8") as out:
                out.write(project)
            subprocess.run(["cmake", "-S", source, "-B", tree], capture_output=True, check=True)
            runner = os.path.join(scripts, "run_tests.py")
            run = subprocess.run([sys.executable, runner, tree, "1"], capture_output=True, text=True, check=False)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(log, encoding="utf-8") as lines:
                self.assertEqual(lines.readline().strip(), "seeded_long")

            # A seed written anew keeps the runs of 5 s and more, a whole
            # program by its file name.
            with open(os.path.join(tree, "Testing", "test_times.json"), "w", encoding="utf-8") as out:
                out.write('{"whole:%s/bin/slow_tests": 7.5, "alone:Quick.Case": 0.2, "alone:Slow.Case": 5.0}' % tree)
            written = subprocess.run([sys.executable, runner, "--write-seed", tree], capture_output=True, text=True,
                                     check=False)
            self.assertEqual(written.returncode, 0, written.stdout + written.stderr)
            with open(os.path.join(scripts, "test_times_seed.json"), encoding="utf-8") as seed:
                self.assertEqual(json.load(seed), {"whole:slow_tests": 7.5, "alone:Slow.Case": 5.0})


if __name__ == "__main__":
    unittest.main()
