#!/bin/bash
# Makes the database key file that the controller, dbu, the assignment
# program, the controller's administration tools and the release dialog open:
# three lines, the database key (a random positive 63-bit number, 20 digits
# with leading zeros), the fallback key of attached files (8 random
# lower-case letters) and the salt of the audit hashes (6 random lower-case
# letters).
#
#   scripts/make_database_key.sh [--group GROUP] [path]
#
# The path is KELO_DATABASE_KEY's, else /etc/kelo/keys/database.key. The file
# is mode 0600; with --group it belongs to that group and is mode 0640, so
# that the accounts that run the system can read it. An existing file is
# never replaced: the set's files are encrypted with its key, and a new key
# would lock them away for good.
set -euo pipefail
export LC_ALL=C

usage() {
  echo "usage: $0 [--group GROUP] [path]" >&2
  exit 2
}

group=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --group)
      [[ $# -ge 2 && -n "$2" ]] || usage
      group="$2"
      shift 2
      ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ $# -le 1 ]] || usage
path="${1:-${KELO_DATABASE_KEY:-/etc/kelo/keys/database.key}}"

if [[ -e "$path" || -L "$path" ]]; then
  echo "$0: $path exists already and is kept; the set's files are encrypted with its key" >&2
  exit 1
fi

folder="$(dirname -- "$path")"
if [[ ! -d "$folder" ]]; then
  mkdir -p -m 0700 -- "$folder"
  if [[ -n "$group" ]]; then
    chgrp -- "$group" "$folder"
    chmod 0750 -- "$folder"
  fi
fi

# Letters drawn byte by byte from the random source, each byte outside a-z
# dropped, so every letter is equally likely.
random_letters() {
  tr -dc 'a-z' </dev/urandom | head -c "$1" || true
}

# A number of 1 to 2^63 - 1 from eight random bytes, the top bit cleared.
key=0
while [[ "$key" -eq 0 ]]; do
  hex="$(od -An -N8 -tx8 /dev/urandom | tr -d ' \n')"
  key=$((0x$hex & 0x7FFFFFFFFFFFFFFF))
done
fallback="$(random_letters 8)"
salt="$(random_letters 6)"
if [[ ${#fallback} -ne 8 || ${#salt} -ne 6 ]]; then
  echo "$0: the random source gave too little" >&2
  exit 1
fi

# Written under a temporary name beside the file, closed to everyone from
# the start, and linked into place only when whole: a reader never sees a
# half-written key, and of two runs at once only one makes the file.
umask 077
temporary="$(mktemp -- "$folder/.database.key.XXXXXX")"
trap 'rm -f -- "$temporary"' EXIT
printf '%020d\n%s\n%s\n' "$key" "$fallback" "$salt" >"$temporary"
if [[ -n "$group" ]]; then
  chgrp -- "$group" "$temporary"
  chmod 0640 -- "$temporary"
fi
if ! ln -- "$temporary" "$path" 2>/dev/null; then
  echo "$0: $path could not be made (it exists already, or its folder cannot be written)" >&2
  exit 1
fi
echo "$path"
