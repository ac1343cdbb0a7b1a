#!/usr/bin/env bash
# Builds an optimised tree, runs the benchmarks in bench/ and ends with one
# table of every figure set beside a peer and of every road's growth with
# size, gathered from the "ratio:" lines the benchmarks print (their format
# is in bench/ratio_line.h, that of the growth rows in bench/growth_line.h).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${KELO_BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
lines=$(mktemp)
out=$(mktemp)
trap 'rm -f "$lines" "$out"' EXIT
failed=0
for b in "$build"/bin/bench_*; do
  [[ -x $b ]] || continue
  name=$(basename "$b")
  status=0
  KELO_REGISTRY_DIR="$build/registry" "$b" "$@" | tee "$out" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$name - - - - failed with status $status" >>"$lines"
    failed=1
  elif grep -q '^ratio: ' "$out"; then
    sed -n "s/^ratio: /$name /p" "$out" >>"$lines"
  else
    echo "$name - - - - printed no ratio line" >>"$lines"
  fi
done
echo
echo "Ratios: peer time over ours, above 1 is faster than the peer; min and median over each benchmark's trials."
echo "Growth rows (figure *_growth): the road at its smallest size stands as the peer, its cost per item over that at"
echo "the largest size; the costs and their quotient are in the row's last column (linear or better: quotient at most 1.5)."
awk '{ how = ""; for (i = 6; i <= NF; ++i) how = how (i > 6 ? " " : "") $i;
       if ($3 == "none") { ratio = "no peer" } else { ratio = $4 " / " $5 }
       printf "%-26s %-44s %-36s %-15s %s\n", $1, $2, $3, ratio, how }' \
  <(printf 'benchmark figure peer min median how timed\n'; cat "$lines")
exit $failed
