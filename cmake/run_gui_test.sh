#!/bin/sh
# Runs a window test program under a virtual display of its own inside a
# D-Bus session, with a temporary home and XDG folders that are removed
# afterwards. Listing the tests needs no display and runs it directly.
# With KELO_GUI_TEST_WM naming a window manager (openbox), the display
# gets one first, as a desktop has; without it the windows are unmanaged.
#   run_gui_test.sh <program> [arguments...]
for argument in "$@"; do
  case $argument in --gtest_list_tests) exec "$@" ;; esac
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelo-gui-XXXXXX") || exit 1
xvfb_pid=
wm_pid=
cleanup() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
# No accessibility bus and no desktop settings daemon: nothing outside the
# test may change what the windows look like.
export NO_AT_BRIDGE=1 GTK_A11Y=none GSETTINGS_BACKEND=memory GDK_BACKEND=x11
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/gui_test_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Waits (30 s at most) until the file is there and not empty, while the
# process that is to write it runs; else tells what did not start, with the
# process's log, and ends.
#   wait_for_file <file> <pid> <log> <what>
wait_for_file() {
  waited=0
  while [ ! -s "$1" ]; do
    if ! kill -0 "$2" 2>/dev/null || [ "$waited" -ge 300 ]; then
      echo "run_gui_test: $4 did not start" >&2
      cat "$3" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The server picks a free display itself and names it on descriptor 3, so
# parallel tests never race for a number.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for_file "$scratch/display" "$xvfb_pid" "$scratch/xvfb.log" "the virtual display"
export DISPLAY=":$(cat "$scratch/display")"

if [ -n "${KELO_GUI_TEST_WM:-}" ]; then
  case $KELO_GUI_TEST_WM in
    openbox) ;;
    *) echo "run_gui_test: unknown window manager $KELO_GUI_TEST_WM" >&2; exit 1 ;;
  esac
  # Openbox runs its start-up command once it manages the display.
  openbox --config-file /dev/null --startup "sh -c 'echo ready >$scratch/wm-ready'" 2>"$scratch/wm.log" &
  wm_pid=$!
  wait_for_file "$scratch/wm-ready" "$wm_pid" "$scratch/wm.log" "the window manager"
fi

dbus-run-session -- "$@"
