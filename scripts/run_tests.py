#!/usr/bin/python3
"""Runs every test of a build tree both ways, in one pool of processes:

- alone: each test as ctest lists it, in a process of its own (its
  environment, working folder and pass, fail and skip rules), which shows a
  case that passes only after the cases before it;
- whole: each GoogleTest program with all its cases in one process, in
  their order, which shows a case that fails for what an earlier case left
  behind (state in the process, in its registry, in its folders).

Every test must pass both ways. The runs are started longest first, by the
times the last run of this tree took (kept in Testing/test_times.json), so
that no long run is left for the end. A run the tree has not made yet (all
of them in a fresh clone, as CI's always is) takes its time from
scripts/test_times_seed.json, an earlier full run's runs of 5 s and more by
program and test name, where it is listed there; the whole programs start
next. --write-seed BUILD_DIR writes that file anew from a tree's last run. Tests that ctest runs alone (RUN_SERIAL) run one
at a time and leave half the pool idle meanwhile. Exits non-zero when a run
fails; the slowest runs are listed at the end, and every skipped run or
case with the reason it gave (a case a program whole skipped too, though
the program passes).

With --whole-only, each GoogleTest program runs whole and only the tests
that are no case of one (scripts, fuzz drivers, a program's selected cases
under a display of their own) run alone: the ThreadSanitizer tree, whose
cases already ran alone under the other sanitizers, pays one process start
a program instead of one a case. Options after the build folder and the
number of jobs go to ctest's listing, to select tests (-L, -LE, -R, -E).

Usage: run_tests.py [--whole-only] BUILD_DIR [JOBS] [ctest selection options]
       run_tests.py --write-seed BUILD_DIR
"""
import concurrent.futures
import itertools
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

ALONE_TIMEOUT_S = 600
# What runs alone beside whole programs is a program's selected cases
# together (under ThreadSanitizer, several times slower).
ALONE_WITH_WHOLE_TIMEOUT_S = 900
WHOLE_TIMEOUT_S = 1800
SLOWEST_SHOWN = 12
# Without a time from an earlier run: a case alone, a window test's case
# (its own display and bus), and a whole program as the sum of its cases.
DEFAULT_ALONE_S = 1.0
DEFAULT_DISPLAY_ALONE_S = 3.0
# What a fresh tree knows of its runs' times: a display's run of several
# cases together (under a window manager, say) looks like one case, and a
# program of a few slow cases like a short one, which would start them last.
SEED_TIMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_times_seed.json")
SEED_SHORTEST_S = 5.0


class Run:
    """One process to start: a test alone or a program whole."""

    def __init__(self, key, name, command, folder, environment, serial, timeout,
                 pass_patterns=(), skip_patterns=(), skip_code=None):
        self.key = key
        self.name = name
        self.command = command
        self.folder = folder
        self.environment = environment
        self.serial = serial
        self.timeout = timeout
        self.pass_patterns = pass_patterns
        self.skip_patterns = skip_patterns
        self.skip_code = skip_code
        self.estimate = 0.0
        self.display = False


def environment_of(entries, modifications):
    env = dict(os.environ)
    for entry in entries:
        name, _, value = entry.partition("=")
        env[name] = value
    for entry in modifications:  # NAME=set:VALUE, NAME=unset:, NAME=reset:
        name, _, change = entry.partition("=")
        operation, _, value = change.partition(":")
        if operation == "set":
            env[name] = value
        elif operation in ("unset", "reset"):
            env.pop(name, None)
            if operation == "reset" and name in os.environ:
                env[name] = os.environ[name]
    return env


def skip_code_of(properties):
    """The exit status by which ctest counts a test as skipped, if it has one."""
    code = properties.get("SKIP_RETURN_CODE")
    return None if code is None else int(code)


def list_runs(build, selection=(), whole_only=False):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", *selection], check=True,
                             capture_output=True, text=True).stdout
    runs = []
    programs = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = environment_of(properties.get("ENVIRONMENT") or [], properties.get("ENVIRONMENT_MODIFICATION") or [])
        folder = properties.get("WORKING_DIRECTORY")
        serial = bool(properties.get("RUN_SERIAL"))
        display = "display" in (properties.get("LABELS") or [])
        alone = Run("alone:" + test["name"], test["name"], command, folder, env, serial,
                    ALONE_WITH_WHOLE_TIMEOUT_S if whole_only else ALONE_TIMEOUT_S,
                    tuple(properties.get("PASS_REGULAR_EXPRESSION") or ()),
                    tuple(properties.get("SKIP_REGULAR_EXPRESSION") or ()), skip_code_of(properties))
        alone.estimate = DEFAULT_DISPLAY_ALONE_S if display else DEFAULT_ALONE_S
        alone.display = display
        is_case = any(arg.startswith("--gtest_filter=") for arg in command[1:])
        if not is_case or not whole_only:
            runs.append(alone)
        if not is_case:
            continue  # the include check, fuzz drivers: nothing more to run whole
        # A window test program runs behind its wrapper (the emulator ctest
        # puts first): the wrapper and the program go together.
        program = tuple(itertools.takewhile(lambda arg: not arg.startswith("--gtest"), command))
        whole = programs.get(program)
        if whole is None:
            whole = Run("whole:" + program[-1], os.path.basename(program[-1]) + " (whole)",
                        [*program, "--gtest_also_run_disabled_tests"], folder, env, serial, WHOLE_TIMEOUT_S)
            programs[program] = whole
            runs.append(whole)
        whole.serial = whole.serial or serial
        whole.display = whole.display or display
        whole.estimate += alone.estimate
    return runs


def times_file(build):
    return os.path.join(build, "Testing", "test_times.json")


def load_times(build):
    try:
        with open(times_file(build)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def save_times(build, times):
    write_times(times_file(build), times)


def write_times(path, times):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        json.dump(times, f, indent=0, sort_keys=True)
    os.replace(path + ".tmp", path)


def seed_key(key):
    """A run's key without its tree: a whole program by its file name."""
    kind, _, name = key.partition(":")
    return kind + ":" + (os.path.basename(name) if kind == "whole" else name)


def load_seed():
    try:
        with open(SEED_TIMES) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def write_seed(build):
    known = load_times(build)
    if not known:
        sys.exit("no times of an earlier run in " + times_file(build))
    seed = {seed_key(key): seconds for key, seconds in known.items() if seconds >= SEED_SHORTEST_S}
    write_times(SEED_TIMES, seed)
    print("%d runs of %.0f s and more written to %s" % (len(seed), SEED_SHORTEST_S, SEED_TIMES))


# Shares of a slot: a run under a display of its own spends about half
# its time waiting for its server and its events (measured: 58 % of a core
# a run under AddressSanitizer), so three of them share two slots.
SHARES_PER_SLOT = 3
DISPLAY_SHARES = 2


class Pool:
    """Slots for the runs, counted in shares: a run takes a slot, a run
    under a display less; a serial run takes half of them and runs alone
    among the serial ones; while one waits for its slots, no other run
    takes a slot before it."""

    def __init__(self, slots):
        self.slots = slots * SHARES_PER_SLOT
        self.free = self.slots
        self.serial_busy = False
        self.serial_waiting = False
        self.condition = threading.Condition()

    def most_at_once(self):
        return self.slots // DISPLAY_SHARES

    def weight(self, run):
        if run.serial:
            return max(SHARES_PER_SLOT, self.slots // 2)
        return DISPLAY_SHARES if run.display else SHARES_PER_SLOT

    def acquire(self, run):
        with self.condition:
            if run.serial:
                while self.serial_busy or self.serial_waiting:
                    self.condition.wait()
                self.serial_waiting = True
                while self.free < self.weight(run):
                    self.condition.wait()
                self.serial_waiting = False
                self.serial_busy = True
            else:
                while self.free < self.weight(run) or self.serial_waiting:
                    self.condition.wait()
            self.free -= self.weight(run)

    def release(self, run):
        with self.condition:
            self.free += self.weight(run)
            if run.serial:
                self.serial_busy = False
            self.condition.notify_all()


def verdict(run, code, output):
    """'passed', 'skipped' or 'failed': by ctest's rules, but a run that
    exits with an error fails even when it also says it skipped."""
    if code is None:
        return "failed"
    if run.skip_code is not None and code == run.skip_code:
        return "skipped"
    if run.pass_patterns:
        return "passed" if any(re.search(p, output) for p in run.pass_patterns) else "failed"
    if code != 0:
        return "failed"
    return "skipped" if any(re.search(p, output) for p in run.skip_patterns) else "passed"


# A GoogleTest case opens with its RUN line; GTEST_SKIP writes "<file>:<line>:
# Skipped" and its message below; the case closes with its SKIPPED line and
# time (the closing list repeats the name without one).
GTEST_CASE = re.compile(r"^\[ RUN      \] (\S+)$")
GTEST_SKIP_MARK = re.compile(r": Skipped$")
GTEST_SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")
# Python's unittest names a skipped case and its reason under -v; otherwise
# only its closing line counts them.
UNITTEST_SKIPPED = re.compile(r"^(\w+) \(.*\) \.\.\. skipped '(.*)'$")
UNITTEST_COUNT = re.compile(r"^OK \(.*\bskipped=(\d+)\)$")


def skipped_cases(output):
    """The cases a run's output says it skipped, each with its reason."""
    cases, reason, in_message, python_counted = [], None, False, 0
    for line in output.splitlines():
        line = line.strip()
        if GTEST_CASE.match(line):
            reason, in_message = None, False
        elif match := GTEST_SKIPPED.match(line):
            cases.append((match.group(1), reason or "no reason given"))
            in_message = False
        elif GTEST_SKIP_MARK.search(line):
            in_message = True
        elif in_message and line and reason is None:
            reason = line
        elif match := UNITTEST_SKIPPED.match(line):
            cases.append((match.group(1), match.group(2)))
            python_counted += 1
        elif (match := UNITTEST_COUNT.match(line)) and int(match.group(1)) > python_counted:
            cases.append(("%d Python cases" % (int(match.group(1)) - python_counted), "unnamed without -v"))
    return cases


def skip_reason(run, output):
    """Why a run that names no skipped case was skipped: the line its skip
    pattern matched, else its last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for line in lines:
        if any(re.search(p, line) for p in run.skip_patterns):
            return line
    return lines[-1] if lines else "no reason given"


def skips(run, result, output):
    """What a run that did not fail skipped, each with its reason: every
    case it names as skipped (a program whole, or cases chosen by the
    environment, pass while some of their cases skip), else the run itself
    when ctest's rules skip it."""
    if result == "failed":
        return []
    listed = [(run.name if case == run.name else "%s: %s" % (run.name, case), reason)
              for case, reason in skipped_cases(output)]
    if not listed and result == "skipped":
        listed.append((run.name, skip_reason(run, output)))
    return listed


# The leak checker's own tracer thread sometimes dies while it stops the
# world at exit; that failure says nothing about the program under test,
# whose real leaks are reported as "detected memory leaks". Under load it
# can die twice in a row, so a run is tried up to this many times while
# that is all that went wrong.
LEAK_CHECKER_CRASH = re.compile(r"Tracer caught signal \d+.*\n.*LeakSanitizer has encountered a fatal error")
LEAK_CHECKER_ATTEMPTS = 3


def execute(run, pool):
    code, output, seconds = execute_once(run, pool)
    last = output
    for _ in range(LEAK_CHECKER_ATTEMPTS - 1):
        if code in (0, None) or not LEAK_CHECKER_CRASH.search(last):
            break
        code, last, more = execute_once(run, pool)
        output = "%s\nthe leak checker's tracer crashed; run again:\n%s" % (output, last)
        seconds += more
    return code, output, seconds


def execute_once(run, pool):
    """Runs one process in a session of its own, its output in a file: a
    peer or helper it started and left behind (a test that crashed before
    it could stop its server) neither holds the run open nor outlives it,
    and is ended with the run."""
    pool.acquire(run)
    started = time.monotonic()
    try:
        with tempfile.TemporaryFile() as out:
            try:
                process = subprocess.Popen(run.command, cwd=run.folder, env=run.environment, stdout=out,
                                           stderr=subprocess.STDOUT, start_new_session=True)
            except OSError as error:
                return None, "could not start: %s\n" % error, time.monotonic() - started
            try:
                code, note = process.wait(timeout=run.timeout), ""
            except subprocess.TimeoutExpired:
                code, note = None, "timed out after %d s\n" % run.timeout
            if end_session(process.pid) and code is not None:
                note += "processes the run left behind were ended\n"
            process.wait()
            out.seek(0)
            output = note + out.read().decode(errors="replace")
    finally:
        pool.release(run)
    return code, output, time.monotonic() - started


def end_session(leader):
    """Kills what is left of a run's session; true when something was."""
    try:
        os.killpg(leader, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        return False
    return True


def main():
    arguments = sys.argv[1:]
    whole_only = "--whole-only" in arguments
    arguments = [a for a in arguments if a != "--whole-only"]
    if not arguments:
        sys.exit(__doc__)
    if arguments[0] == "--write-seed" and len(arguments) == 2:
        write_seed(os.path.abspath(arguments[1]))
        return
    build = os.path.abspath(arguments[0])
    jobs = int(arguments[1]) if len(arguments) > 1 else os.cpu_count()
    started = time.monotonic()
    runs = list_runs(build, arguments[2:], whole_only)
    known = load_times(build)
    seed = load_seed()
    for run in runs:
        run.estimate = known.get(run.key, seed.get(seed_key(run.key), run.estimate))
    runs.sort(key=lambda r: r.estimate, reverse=True)
    pool = Pool(jobs)
    failed, skipped, took = [], [], {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=pool.most_at_once()) as executor:
        futures = {executor.submit(execute, run, pool): run for run in runs}
        for future in concurrent.futures.as_completed(futures):
            run = futures[future]
            code, output, seconds = future.result()
            took[run.key] = round(seconds, 2)
            result = verdict(run, code, output)
            if result == "failed":
                failed.append(run.name)
                print("FAILED %s (%s, %.1f s)\n%s" % (run.name, "exit %s" % code, seconds, output[-6000:]),
                      flush=True)
            skipped.extend(skips(run, result, output))
    known.update(took)
    save_times(build, known)
    busy = sum(took.values())
    wall = time.monotonic() - started
    print("%d runs (%d tests alone, %d programs whole): %d failed, %d skipped; %.0f s of runs in %.0f s on %d slots"
          % (len(runs), sum(r.key.startswith("alone:") for r in runs), sum(r.key.startswith("whole:") for r in runs),
             len(failed), len(skipped), busy, wall, jobs))
    print("slowest runs:")
    for key, seconds in sorted(took.items(), key=lambda kv: kv[1], reverse=True)[:SLOWEST_SHOWN]:
        print("  %7.1f s  %s" % (seconds, key))
    for name, reason in sorted(skipped):
        print("skipped: %s: %s" % (name, reason))
    for name in failed:
        print("failed: " + name)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
