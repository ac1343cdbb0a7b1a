#!/usr/bin/env bash
# Configures the ThreadSanitizer tree that scripts/test_tsan.sh builds and
# runs: clang 14 with ThreadSanitizer, the fuzz targets' byte-mutation form
# only where the run does not fuzz every target with libFuzzer
# (KELO_FUZZ_DRIVER_TESTS, which scripts/test.sh sets).
# Usage: scripts/tsan_cmake.sh <build folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/clang_cmake.sh" "$1" -DCMAKE_BUILD_TYPE=Debug -DKELO_TSAN=ON \
  -DKELO_FUZZ_DRIVER_TESTS="${KELO_FUZZ_DRIVER_TESTS:-ON}"
