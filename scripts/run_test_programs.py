#!/usr/bin/python3
"""Runs every GoogleTest program of a build tree whole, all its tests in one
process, as ctest lists it (its environment and working folder), so that a
test that passes only alone, in a fresh process, shows up. Exits non-zero
when a program fails.

Usage: run_test_programs.py BUILD_DIR [JOBS]
"""
import concurrent.futures
import itertools
import json
import os
import subprocess
import sys

TIMEOUT_S = 1800


def programs(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        if not any(arg.startswith("--gtest_filter=") for arg in command[1:]):
            continue  # the include check, fuzz drivers: nothing to run whole
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        # A window test program runs behind its wrapper (the emulator ctest
        # puts first): the wrapper and the program go together.
        program = tuple(itertools.takewhile(lambda arg: not arg.startswith("--gtest"), command))
        found.setdefault(program, (properties.get("WORKING_DIRECTORY"), properties.get("ENVIRONMENT") or [],
                                      properties.get("ENVIRONMENT_MODIFICATION") or []))
    return found


def run(program, folder, environment, modifications):
    env = dict(os.environ)
    for entry in environment:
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
    try:
        done = subprocess.run([*program, "--gtest_also_run_disabled_tests"], cwd=folder, env=env,
                              capture_output=True, text=True, errors="replace", timeout=TIMEOUT_S)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as expired:
        return -1, "timed out after %d s\n%s" % (TIMEOUT_S, expired.stdout or "")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    found = programs(build)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(run, program, *how): program for program, how in found.items()}
        for future in concurrent.futures.as_completed(futures):
            program = futures[future]
            code, output = future.result()
            name = os.path.basename(program[-1])
            if code == 0:
                print("passed whole: " + name, flush=True)
            else:
                failed.append(name)
                print("FAILED whole: %s (exit %d)\n%s" % (name, code, output[-6000:]), flush=True)
    print("%d of %d test programs passed whole" % (len(found) - len(failed), len(found)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
