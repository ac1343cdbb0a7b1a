#!/usr/bin/env bash
# A compiler and linker launcher that writes the user and system CPU seconds
# of each step, with its output, as a line to $KELO_CPU_LOG
# (scripts/build_cpu.py totals them). CPU time, unlike the build's wall
# time, hardly moves with what else runs on the machine.
# Usage: cmake -DCMAKE_CXX_COMPILER_LAUNCHER=<this> -DCMAKE_CXX_LINKER_LAUNCHER=<this> ...
set -uo pipefail
log=${KELO_CPU_LOG:?KELO_CPU_LOG names the log}
output=-
previous=
for arg in "$@"; do
  [[ $previous == -o ]] && output=$arg
  previous=$arg
done
times=$(mktemp)
/usr/bin/time -f "%U %S" -o "$times" ${KELO_CPU_LAUNCHER:-} "$@"
status=$?
echo "$(tail -1 "$times") $output" >>"$log"
rm -f "$times"
exit $status
