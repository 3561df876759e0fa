#!/usr/bin/env bash
# A wrong use of ./run says what was wrong and where to look, and exits with 2 before it installs, builds or
# starts anything.
#
#     run_arguments_test.sh SOURCE
set -uo pipefail

run=$1/run
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Each case: the arguments, and the option that is named as wrong.
for case in "--data|--data" "--data=|--data" "--package|--package" "--package=|--package" \
    "--data --headless|--data" "--headless --package|--package"; do
    arguments=${case%|*}
    what=${case#*|}
    # Two lines and no more: an installation or a build would show in the output.
    # shellcheck disable=SC2086
    timeout 20 "$run" $arguments >"$out" 2>&1
    status=$?
    [ $status = 2 ] || { echo "FAILED: ./run $arguments exits with $status"; cat "$out"; exit 1; }
    grep -qF -- "./run: $what needs a folder" "$out" && grep -qF -- "See ./run --help" "$out" &&
        [ "$(wc -l < "$out")" = 2 ] || { echo "FAILED: ./run $arguments says:"; cat "$out"; exit 1; }
done
