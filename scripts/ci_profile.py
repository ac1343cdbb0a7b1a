#!/usr/bin/python3
"""Tells where a test run's time went, from a build tree that
scripts/test.sh built and ran (kept: without KELO_DISCARD_TREES):

- the slowest translation units and links of the build (ninja's log);
- what listing the cases costs when a program is linked (each test
  program started with --gtest_list_tests, as the link's POST_BUILD step
  does);
- the slowest test runs, alone and whole (Testing/test_times.json of
  scripts/run_tests.py);
- how much of the runs alone is the start and end of a process: each test
  program started once with a filter that selects no case (through its
  display wrapper where it has one), times the number of its cases.

Usage: ci_profile.py BUILD_DIR [ROWS]
"""
import json
import os
import subprocess
import sys
import time


def ninja_steps(build):
    """(seconds, output) of every step of the last build, longest first."""
    steps = {}
    with open(os.path.join(build, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            steps[output] = (int(end) - int(start)) / 1000.0
    return sorted(((s, o) for o, s in steps.items()), reverse=True)


def is_link(output):
    return output.startswith("bin/") and not output.endswith(".o")


def test_programs(build):
    """Each GoogleTest program with its command prefix (its display wrapper
    where it runs behind one), its number of cases and its environment."""
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    programs = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        if not any(arg.startswith("--gtest_filter=") for arg in command[1:]):
            continue
        prefix = tuple(arg for arg in command if not arg.startswith("--gtest"))
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(os.environ)
        for entry in properties.get("ENVIRONMENT") or []:
            name, _, value = entry.partition("=")
            env[name] = value
        entry = programs.setdefault(prefix, [0, env])
        entry[0] += 1
    return programs


def timed(command, env):
    started = time.monotonic()
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - started


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    steps = ninja_steps(build)
    compiles = [(s, o) for s, o in steps if o.endswith(".o")]
    links = [(s, o) for s, o in steps if is_link(o)]
    print("build: %d steps, %.0f s of compiling in %d units, %.0f s of linking (with listing) in %d"
          % (len(steps), sum(s for s, _ in compiles), len(compiles), sum(s for s, _ in links), len(links)))
    print("slowest translation units:")
    for seconds, output in compiles[:rows]:
        print("  %6.1f s  %s" % (seconds, output))
    print("slowest links (with the listing of cases):")
    for seconds, output in links[:rows]:
        print("  %6.1f s  %s" % (seconds, output))

    programs = test_programs(build)
    listing = starting = 0.0
    cases = 0
    for prefix, (count, env) in sorted(programs.items()):
        program = [arg for arg in prefix if os.path.basename(arg) != "run_gui_test.sh"]
        listing += timed([program[-1], "--gtest_list_tests"], env)
        starting += count * timed([*prefix, "--gtest_filter=-*"], env)
        cases += count
    print("listing the cases of %d programs: %.0f s" % (len(programs), listing))
    print("starting and ending a process for each of %d cases alone: %.0f s" % (cases, starting))

    try:
        with open(os.path.join(build, "Testing", "test_times.json")) as f:
            times = json.load(f)
    except (OSError, ValueError):
        return
    alone = sum(s for k, s in times.items() if k.startswith("alone:"))
    whole = sum(s for k, s in times.items() if k.startswith("whole:"))
    print("test runs: %.0f s alone, %.0f s whole; start-up is %.0f %% of the runs alone"
          % (alone, whole, 100.0 * starting / alone if alone else 0))
    print("slowest test runs:")
    for key, seconds in sorted(times.items(), key=lambda kv: kv[1], reverse=True)[:rows]:
        print("  %7.1f s  %s" % (seconds, key))


if __name__ == "__main__":
    main()
