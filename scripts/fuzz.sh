#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (everything they link
# instrumented for coverage, with AddressSanitizer and
# UndefinedBehaviorSanitizer), with the plug-ins they load registered into
# the fuzz tree's registry, and runs each for a while on a scratch copy of
# its seeds, as many at once as there are cores (KELO_FUZZ_JOBS). Each
# target first runs over its seeds alone: one that cannot get through them
# (a missing plug-in, a seed that already fails) fails the run before any
# fuzzing. A target whose seed folder has a libFuzzer dictionary beside it
# (<seed folder>.dict: the format's keywords) fuzzes with it. Prints per
# target its executions, its final coverage and its result, and writes the
# same table to <tree>/fuzz-results/<yyyymmdd-hhmmss UTC>-<seconds>s.txt
# (the tree is KELO_FUZZ_BUILD_DIR, build/fuzz by default; the path is
# printed at the end), to compare a run with the last. Inputs that crash,
# leak or run past the time-out land in the scratch folder's artifacts,
# which is kept then.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name pattern]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
seconds=${1:-60}
pattern=${2:-.}
set_up
build=${KELO_FUZZ_BUILD_DIR:-$root/build/fuzz}
jobs=${KELO_FUZZ_JOBS:-$(nproc)}
# One input that runs longer than this is a finding, not a slow seed.
timeout_seconds=${KELO_FUZZ_TIMEOUT:-10}
# A tree that exists keeps its settings (scripts/test.sh fuzzes from its
# sanitizer tree, built with KELO_FUZZ).
if [[ ! -f $build/CMakeCache.txt ]]; then
  "$root/scripts/clang_cmake.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELO_FUZZ=ON
fi
if [[ ! -f $build/fuzz_targets.txt ]]; then
  echo "$build is no fuzz tree: configure it with clang and KELO_FUZZ=ON" >&2
  exit 2
fi
mapfile -t entries < <(grep -E "^[^=]*${pattern}[^=]*=" "$build/fuzz_targets.txt" || true)
if [[ ${#entries[@]} -eq 0 ]]; then
  echo "no fuzz target matches $pattern" >&2
  exit 2
fi
cmake --build "$build" -j "$jobs" --target "${entries[@]%%=*}"
stage "fuzz build (${#entries[@]} targets)" 30
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export KELO_REGISTRY_DIR=$build/registry
export XDG_RUNTIME_DIR=$build/runtime
mkdir -p "$XDG_RUNTIME_DIR"
work=$(mktemp -d "${TMPDIR:-/tmp}/kelo-fuzz.XXXXXX")

# Runs one target in $work/<target>; its last line in $work/<target>/result
# says how it went.
fuzz_one() {
  local target=$1 seeds=$2
  local dir=$work/$target
  mkdir -p "$dir/corpus" "$dir/artifacts"
  if [[ ! -d $seeds ]] || [[ -z $(ls -A "$seeds") ]]; then
    echo "$target: CANNOT START, no seeds in $seeds" >"$dir/result"
    return
  fi
  cp -r "$seeds"/. "$dir/corpus/"
  local dictionary=()
  if [[ -f $seeds.dict ]]; then dictionary=(-dict="$seeds.dict"); fi
  if ! "$build/bin/$target" -runs=0 -timeout="$timeout_seconds" -artifact_prefix="$dir/artifacts/" \
       "$dir/corpus" >"$dir/start.log" 2>&1; then
    echo "$target: CANNOT START on its seeds, see $dir/start.log" >"$dir/result"
    return
  fi
  if "$build/bin/$target" -max_total_time="$seconds" -timeout="$timeout_seconds" -print_final_stats=1 \
       "${dictionary[@]}" -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1; then
    local executions coverage
    executions=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$dir/log" | grep -oE '[0-9]+$' || echo '?')
    coverage=$(grep -E '^#[0-9]+.*cov:' "$dir/log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' || true)
    printf '%s: %s executions, %s, clean\n' "$target" "$executions" "$coverage" >"$dir/result"
  else
    echo "$target: FAILED, see $dir/log and $dir/artifacts" >"$dir/result"
  fi
}

running=0
for entry in "${entries[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "${entry%%=*}" "${entry#*=}" &
  running=$((running + 1))
done
wait
mkdir -p "$build/fuzz-results"
table=$build/fuzz-results/$(date -u +%Y%m%d-%H%M%S)-${seconds}s.txt
echo "# $(date -u '+%Y-%m-%d %H:%M:%S UTC'): $seconds s a target, pattern $pattern, $jobs at once" >"$table"
status=0
for entry in "${entries[@]}"; do
  target=${entry%%=*}
  result=$(cat "$work/$target/result" 2>/dev/null || echo "$target: FAILED, no result")
  echo "$result" >>"$table"
  if [[ $result == *", clean" ]]; then
    echo "$result"
    rm -rf "${work:?}/$target"
  else
    echo "$result" >&2
    # The excerpt of whichever run failed: the pass over the seeds
    # (start.log) or the fuzzing (log).
    grep -hE 'ERROR|SUMMARY|Test unit written|abort|No such|cannot' "$work/$target"/start.log "$work/$target"/log \
      2>/dev/null | head -20 >&2 || true
    status=1
  fi
done
rmdir "$work" 2>/dev/null || true
echo "# $SECONDS s in all" >>"$table"
echo "table of this run: $table"
stage "fuzzing (${#entries[@]} targets, $seconds s each, $jobs at once)" $((seconds * ${#entries[@]} / jobs + 60))
exit $status
