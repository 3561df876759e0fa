#!/usr/bin/env bash
# scripts/tidy counts the files that it has checked, of all that it checks, as the build counts its steps.
#
#     tidy_progress_test.sh TIDY FILE
set -uo pipefail

cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
# Stamps of its own, so that the file is checked and the user's stamps stay as they are.
output=$(XDG_CACHE_HOME=$cache "$1" -j 1 "$2" 2>&1)
status=$?
name=$(realpath --relative-to="$(dirname "$1")/.." "$2")
for line in "tidy: checking 1 of 1 files" "[1/1] tidy $name"; do
    grep -qxF -- "$line" <<<"$output" || { echo "FAILED: no line \"$line\" (exit code $status) in:"; echo "$output"; exit 1; }
done
