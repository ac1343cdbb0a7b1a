#!/usr/bin/python3
"""The check of outside programs against a small tree of its own, with
dpkg of this machine as the owner of each program's path: a program in a
pipeline of a test's command, one a Python helper starts and one a
program starter names are found, and each is named unless a package of the
tree's list, a package every Debian root has, the build or the table of
programs without a package accounts for it; what only looks like a program
(a function of a sourced script, a here-document's body, a comment, a
case's pattern, popen's mode, a line of Python handed to python3 -c, a
subcommand word of prose) is not taken for one."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_programs.py")

TEST_SOURCE = r'''
#include <cstdio>
std::string Key(const std::string& in) {
  return RunCommand("openssl x509 -noout -pubkey" + in + " | openssl rsa -pubin -outform DER | xxd -p").output;
}
void Sorted(const std::string& path) {
  const std::string command = "sort -u " + path;
  FILE* pipe = ::popen(command.c_str(), "r");
  const pid_t tool = Spawn({"/no/such/tool", "--version"}, "tool.log");
  const pid_t built = Spawn({bin("kelo")}, "kelo.log");
  const std::string script =
      "import sys\n"
      "print(sys.argv[1])\n";
  RunCommand("/usr/bin/python3 -c " + Quoted(script) + " " + path);
  Note("wall clock; ours a batch");
  launcher.StartCompanion("fakeprog", {path});
  launcher.StartCompanion("mytool", {});
}
'''

PYTHON_HELPER = '''import subprocess
import sys

subprocess.run(["zzz-not-a-program-anywhere", sys.argv[1]], check=True)
subprocess.run([sys.executable, "-c", "print(1)"], check=True)
'''

SOURCED_SCRIPT = '''say_done() {
  echo done
}
'''

SCRIPT = '''#!/usr/bin/env bash
source "$(dirname "$0")/common.sh"
# commented-program-never-started --flag
cat > "$1" <<EOF
notaprogram-inside-heredoc --option
EOF
case "$2" in
  start) sort "$1" ;;
  stop-now) : ;;
esac
((count += 1))
say_done
'''

CMAKE = '''add_executable(mytool main.cpp)
add_test(NAME t COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/helper.py)
'''


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class CheckProgramsTest(unittest.TestCase):
    def run_check(self, root):
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)

    def make_tree(self, root, packages, exceptions):
        write(root, "scripts/packages.txt", "# the tree's packages\n" + "".join(p + "\n" for p in packages))
        write(root, "scripts/programs_without_package.txt", "".join(f"{n}\t{r}\n" for n, r in exceptions))
        write(root, "engines/tests/key_test.cpp", TEST_SOURCE)
        write(root, "engines/tests/helper.py", PYTHON_HELPER)
        write(root, "scripts/common.sh", SOURCED_SCRIPT)
        write(root, "scripts/run.sh", SCRIPT)
        write(root, "CMakeLists.txt", CMAKE)

    def test_names_each_program_without_a_package_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root, ["openssl", "python3"], [("fakeprog", "a program of the tree's own table")])
            result = self.run_check(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            named = sorted(line.split(" ", 1)[0] for line in result.stdout.splitlines())
            self.assertEqual(named, ["/no/such/tool", "xxd", "zzz-not-a-program-anywhere"], result.stdout)
            self.assertIn("engines/tests/key_test.cpp:4", result.stdout)
            self.assertIn("engines/tests/helper.py:4", result.stdout)

    def test_passes_once_the_list_and_the_table_account_for_every_program(self):
        with tempfile.TemporaryDirectory() as root:
            table = [
                ("fakeprog", "a program of the tree's own table"),
                ("/no/such/tool", "a name a test gives to a program that does not exist"),
                ("zzz-not-a-program-anywhere", "a peer the test makes itself"),
            ]
            # xxd's package is listed now; where this machine lacks xxd, dpkg
            # cannot tell its package, and the table says why none is needed.
            if subprocess.run(["sh", "-c", "command -v xxd"], capture_output=True).returncode != 0:
                table.append(("xxd", "not on this machine"))
            self.make_tree(root, ["openssl", "python3", "xxd"], table)
            result = self.run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(result.stdout, "")

    def test_a_listed_packages_dependency_brings_its_programs(self):
        # /usr/bin/python3 belongs to python3-minimal, which python3 depends on.
        with tempfile.TemporaryDirectory() as root:
            write(root, "scripts/packages.txt", "python3\n")
            write(root, "CMakeLists.txt", CMAKE)
            self.assertEqual(self.run_check(root).returncode, 0)
            write(root, "scripts/packages.txt", "jq\n")
            result = self.run_check(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("/usr/bin/python3 (CMakeLists.txt:2)", result.stdout)


if __name__ == "__main__":
    unittest.main()
