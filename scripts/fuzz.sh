#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (everything they link
# instrumented for coverage, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while on a scratch copy of
# its seeds, reporting libFuzzer's last coverage line. Inputs that crash land
# in the scratch folder's artifacts, which is kept then.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name pattern]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
pattern=${2:-.}
"$root/scripts/setup.sh"
build=${KELO_FUZZ_BUILD_DIR:-$root/build/fuzz}
"$root/scripts/clang_cmake.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELO_FUZZ=ON
mapfile -t entries < <(grep -E "^[^=]*${pattern}[^=]*=" "$build/fuzz_targets.txt" || true)
if [[ ${#entries[@]} -eq 0 ]]; then
  echo "no fuzz target matches $pattern" >&2
  exit 2
fi
cmake --build "$build" -j "$(nproc)" --target "${entries[@]%%=*}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export KELO_REGISTRY_DIR=$build/registry
status=0
for entry in "${entries[@]}"; do
  target=${entry%%=*}
  seeds=${entry#*=}
  scratch=$(mktemp -d)
  mkdir -p "$scratch/corpus" "$scratch/artifacts"
  cp -r "$seeds"/. "$scratch/corpus/"
  if "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$scratch/artifacts/" "$scratch/corpus" >"$scratch/log" 2>&1; then
    echo "$target: $(grep -E '^#[0-9]+.*(DONE|cov:)' "$scratch/log" | tail -1)"
    rm -rf "$scratch"
  else
    echo "$target: FAILED, see $scratch/log and $scratch/artifacts" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$scratch/log" >&2 || true
    status=1
  fi
done
exit $status
