#!/usr/bin/env bash
# Configures a build folder of the tree with clang 14, through ccache when it
# is there. Usage: scripts/clang_cmake.sh <build folder> [cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKELO_BENCHMARKS=OFF "${launcher[@]}" "$@" >/dev/null
