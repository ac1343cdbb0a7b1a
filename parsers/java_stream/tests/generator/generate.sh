#!/bin/sh
# Writes the charge fixtures into the folder given (default: the tests'
# fixtures) with the JDK on the path (Debian: openjdk-17-jdk-headless).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../fixtures"}
classes=$(mktemp -d)
trap 'rm -rf "$classes"' EXIT
javac -encoding UTF-8 -d "$classes" "$here"/*.java
# The bean encoder reports on stderr the calendar properties it cannot
# write; the documents are complete without them.
java -cp "$classes" kelo.charges.ChargeWriter "$out" 2>/dev/null
