#!/usr/bin/env bash
# Builds an optimised tree and runs the benchmarks in bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${KELO_BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bin/bench_*; do
  [[ -x $b ]] && KELO_REGISTRY_DIR="$build/registry" "$b" "$@"
done
