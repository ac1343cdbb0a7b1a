#!/usr/bin/python3
"""Lists every outside program that the programs, the tests, the test
scripts and the build start, and finds for each the Debian package of
scripts/packages.txt that brings it; exits non-zero naming each program for
which there is none, so that a fresh machine's set-up installs every tool.

Usage: check_programs.py [-v] [ROOT]   (ROOT defaults to the repository root;
-v prints every program with its package or reason)

Where a program is taken to be started, by the kind of file:
  - C and C++: the words in command position of the string literals within
    a call of a process starter (system, popen, the exec and posix_spawn
    families, RunCommand, Spawn, StartCompanion …), or that begin the value
    of a variable named as a command (command, cmd, script, shell …); the
    first literal of a starter that takes a program and its arguments;
  - Python: the first item of the list or the command text that subprocess
    and os calls are handed, and the name asked of shutil.which;
  - shell scripts (*.sh, .ci/run): every word in command position, the
    commands behind the wrappers that start them (env, xargs, timeout …);
  - CMake: the program after COMMAND and every program find_program asks for.

A program is accounted for when the package that owns its path on this
machine (dpkg -S, the path found on the standard PATH) is a line of
packages.txt or a package every Debian root has (Essential, or of priority
required: what a minimal root holds), when the build makes it (a target of
the tree's CMake files) or it is a file of the tree, or when
programs_without_package.txt gives it a line saying why it needs none.
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_uses import collect  # noqa: E402  (the program words and where they stand)
from shell_words import SHELL_BUILTINS, STANDARD_PATH  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = "scripts/packages.txt"
EXCEPTIONS = "scripts/programs_without_package.txt"


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith("#")]


def read_exceptions(path):
    """name -> reason, from lines `name<TAB or blanks>reason`."""
    reasons = {}
    for line in read_lines(path):
        parts = line.split(None, 1)
        reasons[parts[0]] = parts[1].strip() if len(parts) > 1 else ""
    return reasons


def plausible_program(name):
    """A word that can name a program: not an option, a variable, a
    placeholder or a text with blanks."""
    if not name or name.startswith(("-", "$", "%", "{", "<", "@")) or any(c in name for c in " \t\n*?=\"'`,"):
        return False
    return re.match(r"^[\w./+-]+$", name) is not None


def owners(paths):
    """path -> package for the paths dpkg knows."""
    found = {}
    if not paths or not shutil.which("dpkg"):
        return found
    result = subprocess.run(["dpkg", "-S", *sorted(paths)], capture_output=True, text=True, check=False)
    for line in result.stdout.splitlines():
        if ": " not in line:
            continue
        packages, path = line.split(": ", 1)
        if path in paths and "diversion" not in packages:
            found[path] = packages.split(",")[0].strip().split(":")[0]
    return found


def base_packages():
    """The packages every Debian root has: Essential ones and those of
    priority required, of those installed here."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority}\\n"], capture_output=True,
                            text=True, check=False)
    base = set()
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 2 and ("yes" in parts[1:2] or parts[-1] == "required"):
            base.add(parts[0])
    return base


def installed_with(listed):
    """The packages apt installs with the listed ones (their Depends and
    Pre-Depends, recommends left out as setup.sh leaves them), of what is
    installed here: the listed packages bring these too."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
                            capture_output=True, text=True, check=False)
    depends = {}
    providers = {}
    for line in result.stdout.splitlines():
        package, needs, provides = (line.split("\t") + ["", ""])[:3]
        names = []
        for clause in needs.split(","):
            # Of alternatives ("a | b") each is taken: whichever is installed.
            names += [re.split(r"[\s(:]", choice.strip())[0] for choice in clause.split("|") if choice.strip()]
        depends[package] = names
        for provided in provides.split(","):
            if provided.strip():
                providers.setdefault(re.split(r"[\s(:]", provided.strip())[0], []).append(package)
    brought = set()
    pending = list(listed)
    while pending:
        package = pending.pop()
        if package in brought:
            continue
        brought.add(package)
        for name in depends.get(package, []):
            pending.extend([name] + providers.get(name, []))
    return brought


def candidate_paths(program):
    """The paths to ask dpkg about for a program: its path on the standard
    PATH (or as written, when it is absolute), the same under /bin and
    /usr/bin (the merged /usr), and the file its links end at."""
    found = program if program.startswith("/") else shutil.which(program, path=STANDARD_PATH)
    if not found or not os.path.exists(found):
        return []
    paths = [found]
    for a, b in (("/usr/bin/", "/bin/"), ("/bin/", "/usr/bin/"), ("/usr/sbin/", "/sbin/"), ("/sbin/", "/usr/sbin/")):
        if found.startswith(a):
            paths.append(b + found[len(a):])
    real = os.path.realpath(found)
    if real != found:
        paths.append(real)
        for a, b in (("/usr/bin/", "/bin/"), ("/bin/", "/usr/bin/")):
            if real.startswith(a):
                paths.append(b + real[len(a):])
    return paths


def in_tree(root, program, where):
    """A program that is a file of the tree (a script beside its caller or
    named from the root)."""
    if "/" not in program or (program.startswith("/") and not program.startswith(root + os.sep)):
        return False
    caller_folder = os.path.dirname(os.path.join(root, where.split(":")[0]))
    return any(os.path.exists(os.path.join(base, program.lstrip("./") if base == root else program))
               for base in (root, caller_folder))


def check(root, verbose=False, out=sys.stdout):
    uses, targets = collect(root)
    listed = set(read_lines(os.path.join(root, PACKAGES)))
    exceptions = read_exceptions(os.path.join(root, EXCEPTIONS))
    by_program = {}
    for use in uses:
        if plausible_program(use.program):
            by_program.setdefault(use.program, []).append(use.where)
    rows = []
    missing = []
    to_resolve = {}
    for program, wheres in sorted(by_program.items()):
        name = os.path.basename(program)
        if program in exceptions or name in exceptions:
            rows.append((program, "needs none: " + exceptions.get(program, exceptions.get(name, ""))))
        elif name in targets or name in SHELL_BUILTINS:
            rows.append((program, "made by the build" if name in targets else "a shell builtin"))
        elif in_tree(root, program, wheres[0]):
            rows.append((program, "a file of the tree"))
        else:
            to_resolve[program] = candidate_paths(program)
    owner_of = owners({path for paths in to_resolve.values() for path in paths})
    base = base_packages()
    brought = installed_with(listed)
    for program, paths in sorted(to_resolve.items()):
        package = next((owner_of[p] for p in paths if p in owner_of), None)
        where = by_program[program][0]
        if package is None:
            reason = f"{program} ({where}): no package of this machine brings it" + (
                f" ({paths[0]} belongs to none)" if paths else ", it is not on the standard PATH")
            missing.append(reason)
            rows.append((program, "MISSING: " + reason))
        elif package in listed:
            rows.append((program, f"package {package}"))
        elif package in base:
            rows.append((program, f"package {package}, in every Debian root"))
        elif package in brought:
            rows.append((program, f"package {package}, which a package of {PACKAGES} depends on"))
        else:
            reason = f"{program} ({where}): its package {package} is no line of {PACKAGES}"
            missing.append(reason)
            rows.append((program, "MISSING: " + reason))
    if verbose:
        width = max((len(program) for program, _ in rows), default=0)
        for program, what in rows:
            print(f"{program:<{width}}  {what}", file=out)
    for reason in missing:
        print(reason, file=out)
    return 1 if missing else 0


def main(argv):
    verbose = "-v" in argv
    rest = [a for a in argv if a != "-v"]
    root = os.path.abspath(rest[0]) if rest else os.path.dirname(HERE)
    return check(root, verbose)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
