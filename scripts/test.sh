#!/usr/bin/env bash
# Installs what is missing, builds everything with clang 14,
# AddressSanitizer and UndefinedBehaviorSanitizer (a breach of the locking
# annotations fails the build), and runs every test both ways in one pool
# (scripts/run_tests.py): each case in a process of its own, and each test
# program whole; then builds what the tests without a display need, and
# the window tests' cases where worker threads meet the GUI thread, once
# more with clang 14 and ThreadSanitizer, where a breach of the locking
# annotations fails the build, and runs those tests again
# (scripts/test_tsan.sh). With arguments, only ctest runs, with them (e.g.
# -R <pattern>), each case alone. Without arguments every fuzz target is
# also built with libFuzzer in the same tree and run for a few seconds
# (scripts/fuzz.sh).
# Prints the time of each stage. Exits non-zero when a test fails or a
# build breaks. With KELO_DISCARD_TREES set (.ci/run sets it), each tree is
# removed once its stages have passed: the two trees together outgrow the
# free disc of a CI machine, one at a time they do not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
discard_tree() {
  if [[ -n ${KELO_DISCARD_TREES:-} ]]; then
    rm -rf "$1"
  fi
}
set_up
stage "set-up" 90
build=${KELO_BUILD_DIR:-$root/build/test}
tsan_build=${KELO_TSAN_BUILD_DIR:-$root/build/tsan}
jobs=$(nproc)
# Every fuzz target runs under libFuzzer below, on its seeds and beyond,
# from this same tree: clang instruments everything for libFuzzer's coverage
# as well (KELO_FUZZ), which spares a third build of every source. So the
# tree has the targets' libFuzzer form only; the form that runs byte
# mutations of the seeds as a test is built in the ThreadSanitizer tree when
# ctest's options select the tests (KELO_FUZZ_DRIVER_TESTS).
if [[ $# -eq 0 ]]; then
  export KELO_FUZZ_DRIVER_TESTS=OFF
else
  export KELO_FUZZ_DRIVER_TESTS=ON
fi
# The ThreadSanitizer tree is configured beside this one, on a core their
# configures leave idle, rather than alone before its build (half a minute
# in which nothing else runs).
tsan_configure_log=$(mktemp "${TMPDIR:-/tmp}/kelo-tsan-configure.XXXXXX")
"$root/scripts/tsan_cmake.sh" "$tsan_build" >"$tsan_configure_log" 2>&1 &
tsan_configure=$!
# The benchmarks are built here too, not run: an interface they use can
# change without any test noticing.
"$root/scripts/clang_cmake.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DKELO_SANITIZE=ON -DKELO_FUZZ=ON \
  -DKELO_BENCHMARKS=ON -DKELO_FUZZ_DRIVER_TESTS=OFF
cmake --build "$build" -j "$jobs"
stage "sanitizer build" 720
# LeakSanitizer's walk of the threads' dynamic TLS crashes on this glibc
# when a program ends with engine threads that touched plugins' TLS; the
# plugins' thread-local data holds nothing that only TLS refers to.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [[ $# -eq 0 ]]; then
  /usr/bin/python3 "$root/scripts/run_tests.py" "$build" "$jobs"
  stage "sanitizer tests, alone and whole" 560
else
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 "$@"
  stage "sanitizer tests (ctest $*)"
fi

# Every fuzz target built with libFuzzer, started on its seeds and fuzzed
# for a few seconds: a target that cannot run, or an input found in that
# time, fails the run (scripts/fuzz.sh fuzzes longer by hand).
if [[ $# -eq 0 ]]; then
  KELO_FUZZ_BUILD_DIR=$build "$root/scripts/fuzz.sh" "${KELO_CI_FUZZ_SECONDS:-3}"
  discard_tree "$build"
fi

tsan_configured=0
wait "$tsan_configure" || tsan_configured=$?
cat "$tsan_configure_log"
rm -f "$tsan_configure_log"
if ((tsan_configured != 0)); then
  echo "the ThreadSanitizer tree's configure failed" >&2
  exit "$tsan_configured"
fi
KELO_TSAN_CONFIGURED=1 "$root/scripts/test_tsan.sh" "$@"
