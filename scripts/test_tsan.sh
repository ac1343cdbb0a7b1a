#!/usr/bin/env bash
# Builds what the tests without a display need (the target
# kelo_headless_tests) with clang 14 and ThreadSanitizer and runs those
# tests once under it: a data race, a lock-order inversion or a lock misuse
# fails the test that shows it. Arguments go to ctest (e.g. -R <pattern>).
# Prints the time of each stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
"$root/scripts/setup.sh"
build=${KELO_TSAN_BUILD_DIR:-$root/build/tsan}
jobs=$(nproc)
"$root/scripts/clang_cmake.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DKELO_TSAN=ON
cmake --build "$build" -j "$jobs" --target kelo_headless_tests
stage "thread sanitizer build"
# second_deadlock_stack: a reported inversion shows where both locks were
# taken, not only the second.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=$root/cmake/tsan.supp}
# The programs labelled "display" draw through the system's window libraries,
# which are not built with ThreadSanitizer: what it would report there is
# about them, and they run under the other builds only. This build does not
# make them, so ctest lists each as "<program>_NOT_BUILT" (without its
# label); every other test program is built, or the build above failed.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900 -LE display -E '_NOT_BUILT$' "$@"
stage "thread sanitizer tests"
