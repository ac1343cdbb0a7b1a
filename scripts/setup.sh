#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are missing, and
# the German locale the number-text tests switch to. A no-op when all is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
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

# The OPC UA decoder's fixture generator runs on Node.js with a pinned
# encoder package (platform/corelib/opcua/tests/peer). Debian's nodejs and npm only
# where neither is on the PATH: a Node.js from elsewhere brings its own npm,
# which Debian's npm package conflicts with.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
# Without the registry the peer checks skip, saying so (under CI they fail);
# nothing else needs it.
(cd "$here/../platform/corelib/opcua/tests/peer" && npm ci --no-audit --no-fund --ignore-scripts --silent) ||
  echo "setup: the OPC UA fixture peer was not installed (npm ci failed); its checks will skip" >&2
