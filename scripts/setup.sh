#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are missing, the
# German locale the number-text tests switch to and the tests' OPC UA peer.
# A no-op when all is there. With --programs (scripts/run.sh, scripts/demo.sh)
# the peer, which only the tests use, is left out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for_tests=1
case ${1:-} in
  --programs) for_tests=0 ;;
  "") ;;
  *) echo "usage: setup.sh [--programs]" >&2; exit 2 ;;
esac
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number-text tests prove that a German process locale changes nothing.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi

[[ $for_tests -eq 1 ]] || exit 0

# The OPC UA decoder's fixture generator runs on Node.js with a pinned
# encoder package (platform/corelib/opcua/tests/peer). Debian's nodejs and npm only
# where neither is on the PATH: a Node.js from elsewhere brings its own npm,
# which Debian's npm package conflicts with.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
# npm records what it installed in node_modules/.package-lock.json: the
# peer is installed anew only when that differs from the lock file (or is
# not there). Without the registry the peer checks skip, saying so (under
# CI they fail); nothing else needs it.
peer="$here/../platform/corelib/opcua/tests/peer"
peer_installed() {
  python3 - "$peer/package-lock.json" "$peer/node_modules/.package-lock.json" <<'PY'
import json, sys
try:
    wanted, installed = (json.load(open(path, encoding="utf-8"))["packages"] for path in sys.argv[1:])
except (OSError, ValueError, KeyError):
    sys.exit(1)
wanted.pop("", None)  # the peer itself, which npm does not record as installed
sys.exit(0 if wanted == installed else 1)
PY
}
if ! peer_installed; then
  (cd "$peer" && npm ci --no-audit --no-fund --ignore-scripts --silent) ||
    echo "setup: the OPC UA fixture peer was not installed (npm ci failed); its checks will skip" >&2
fi
