#!/usr/bin/env bash
# Configures a build folder of the tree with clang 14. With KELO_CCACHE=1
# the compiler runs through ccache (a developer's repeated builds; a fresh
# machine gains nothing from it).
# Usage: scripts/clang_cmake.sh <build folder> [cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
launcher=()
if [[ ${KELO_CCACHE:-0} == 1 ]] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKELO_BENCHMARKS=OFF "${launcher[@]}" "$@" >/dev/null
