#!/usr/bin/python3
"""Totals the CPU time of a build by kind of step, from the log that
scripts/cpu_launcher.sh writes (one line per compile or link: user and
system seconds, output):

- library units: the objects of the libraries, plug-ins and programs;
- test units: the objects of the GoogleTest programs;
- fuzz mains: the objects of the fuzz targets;
- benchmark units: the objects of bench/;
- precompiled headers;
- links.

Also prints the slowest units.
Usage: build_cpu.py BUILD_DIR CPU_LOG [ROWS]
"""
import collections
import os
import re
import sys


def target_kinds(build):
    """The kind of each target, from how build.ninja links it."""
    kinds = {}
    rule = re.compile(r"^build [^:]+: (CXX|C)_(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY)_LINKER__(\S+)_\w+ ")
    current = None
    with open(os.path.join(build, "build.ninja")) as ninja:
        for line in ninja:
            match = rule.match(line)
            if match:
                current = match.group(3)
                kinds[current] = "library units"
                continue
            if current and line.startswith("  LINK_FLAGS") and re.search(r"-fsanitize=fuzzer(\s|$)", line):
                kinds[current] = "fuzz mains"
            if current and line.startswith("  LINK_LIBRARIES"):
                if "libgtest" in line or "GTest" in line:
                    kinds[current] = "test units"
                elif "libbenchmark" in line:
                    kinds[current] = "benchmark units"
            if not line.strip():
                current = None
    return kinds


def main():
    build, log = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    kinds = target_kinds(build)
    totals = collections.Counter()
    counts = collections.Counter()
    units = []
    with open(log) as f:
        for line in f:
            user, system, output = line.split(None, 2)
            seconds = float(user) + float(system)
            output = output.strip()
            match = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
            if output.endswith(".pch"):
                kind = "precompiled headers"
            elif match and output.endswith(".o"):
                kind = kinds.get(match.group(1), "library units")
                if match.group(1).startswith("kelo_test_pch_host"):
                    kind = "test units"
                units.append((seconds, output))
            else:
                kind = "links"
            totals[kind] += seconds
            counts[kind] += 1
    for kind, seconds in sorted(totals.items(), key=lambda item: -item[1]):
        print(f"{kind:20} {seconds:9.0f} s  {counts[kind]:5} steps")
    print(f"{'total':20} {sum(totals.values()):9.0f} s  {sum(counts.values()):5} steps")
    print(f"\nslowest {rows} units:")
    for seconds, output in sorted(units, reverse=True)[:rows]:
        print(f"{seconds:7.1f} s  {output}")


if __name__ == "__main__":
    sys.exit(main())
