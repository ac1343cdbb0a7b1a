#!/usr/bin/env bash
# Builds what the tests without a display need (the target
# kelo_headless_tests) and the window test programs whose cases have other
# threads meet the GUI thread (kelo_gui_thread_tests) with clang 14 and
# ThreadSanitizer, and runs those tests once under it: a data race, a
# lock-order inversion or a lock misuse fails the test that shows it.
# Arguments go to ctest (e.g. -R <pattern>). Prints the time of each stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
set_up
build=${KELO_TSAN_BUILD_DIR:-$root/build/tsan}
jobs=$(nproc)
# scripts/test.sh configures the tree while its own tree is configured and
# says so by KELO_TSAN_CONFIGURED.
if [[ -z ${KELO_TSAN_CONFIGURED:-} ]]; then
  "$root/scripts/tsan_cmake.sh" "$build"
fi
cmake --build "$build" -j "$jobs" --target kelo_headless_tests kelo_gui_thread_tests
stage "thread sanitizer build" 420
# second_deadlock_stack: a reported inversion shows where both locks were
# taken, not only the second.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=$root/cmake/tsan.supp}
# The programs labelled "display" draw through the system's window libraries,
# which are not built with ThreadSanitizer: their cases run under the other
# builds. Only the cases where other threads meet the GUI thread run here,
# under a display of their own, as one test per program with the label
# "gui_threads" (kelo_add_gui_thread_test); what the libraries do among their
# own threads is passed over (cmake/tsan.supp). The display programs this
# build does not make are listed by ctest as "<program>_NOT_BUILT" (without
# their label); every other test program is built, or the build above failed.
# Every case already ran alone under the other sanitizers: here each test
# program runs whole, one process start a program instead of one a case
# (scripts/run_tests.py --whole-only); with arguments, ctest runs the cases
# they select, each alone.
if [[ $# -eq 0 ]]; then
  /usr/bin/python3 "$root/scripts/run_tests.py" --whole-only "$build" "$jobs" -LE display -E '_NOT_BUILT$'
else
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900 -LE display -E '_NOT_BUILT$' "$@"
fi
stage "thread sanitizer tests" 290
