#!/usr/bin/env bash
# Runs the program on a fresh profile: installs what is missing, builds kelo
# and the plug-ins it loads (which register themselves into the tree's
# registry) in an optimised tree, configured only when it is new, and starts
# kelo with a profile, registry and data folders of its own
# below the folder given (by default a new folder under the current one),
# so that nothing of the user's own is touched. Without a display it runs
# under a virtual one. The log and the records are written below the
# folder; their paths are printed before the program starts.
#
#   scripts/run.sh [<folder>] [kelo arguments ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --programs
source "$root/scripts/build_tree.sh"
build=${KELO_RUN_BUILD_DIR:-$root/build/release}
build_targets "$build" Release kelo_program

folder=${1:-$(mktemp -d "$PWD/kelo-run.XXXXXX")}
[[ $# -gt 0 ]] && shift
folder=$(mkdir -p "$folder" && cd "$folder" && pwd)
mkdir -p "$folder"/{home,config,data,registry}
install -d -m 700 "$folder/runtime"
# The machine's part of the tree's registry names every plug-in; the
# user's part starts empty, as on a fresh machine.
[[ -f $folder/registry/machine.reg ]] || cp "$build/registry/machine.reg" "$folder/registry/"

base="$folder/data/Quorvane/Kelo"
echo "Profile and registry: $folder"
echo "Log:                  $base/Log"
echo "Records:              $base/Records"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
  XDG_RUNTIME_DIR="$folder/runtime" KELO_REGISTRY_DIR="$folder/registry"
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$build/bin/kelo" "$@"
fi
echo "No display: kelo runs under a virtual one."
exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" dbus-run-session -- "$build/bin/kelo" "$@"
