# Sourced by the scripts that build what they run. Builds only the targets
# named, in the tree named: a tree that does not exist yet is configured
# first with the build type given; one that exists keeps its settings (its
# own regeneration still runs when the build's lists changed).
#
#   build_targets <tree> <build type> <target> ...
build_targets() {
  local tree=$1 type=$2
  shift 2
  local source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if [[ ! -f $tree/CMakeCache.txt ]]; then
    cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  fi
  cmake --build "$tree" -j "$(nproc)" --target "$@"
}
