#!/usr/bin/env bash
# The system's main job without a device or a display: installs what is
# missing, builds the demonstration road (the devices engine, the
# demonstration device and parser, the file transport and the storage; a
# tree that exists keeps its settings), runs
# a "Demo Generic" device on the prepared device output and lists every
# record file it filed, with "completed" (the cycle passes and its record
# can be released) or "cancelled". The records go below the folder given (by default a
# new folder under the current one).
#
#   scripts/demo.sh [<folder>]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --programs
source "$root/scripts/build_tree.sh"
build=${KELO_DEMO_BUILD_DIR:-$root/build/demo}
build_targets "$build" RelWithDebInfo kelo_demo_run
folder=${1:-$(mktemp -d "$PWD/kelo-demo.XXXXXX")}
mkdir -p "$folder"
echo "Records below $folder/Records, each with its cycle: a completed cycle passes,"
echo "and its record can be released (Edit, Release, Release...); a cancelled one does not pass:"
KELO_REGISTRY_DIR="$build/registry" "$build/bin/kelo_demo_run" "$folder"
