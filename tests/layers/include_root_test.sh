#!/usr/bin/env bash
# Preprocesses an include of a header of each folder of src/ through a service's include root: the folders up to
# the service resolve, and every folder after it fails.
# include_root_test.sh COMPILER SRC ROOT SERVICE FOLDER... (all the folders, lowest first)
set -uo pipefail
compiler=$1 src=$2 root=$3 service=$4
shift 4

failed=0 above=0
for folder in "$@"; do
    header=$(cd "$src" && find "$folder" -name '*.h' -print -quit 2>/dev/null)
    if [ -n "$header" ]; then
        if echo "#include \"$header\"" | "$compiler" -std=c++20 -E -I "$root" -x c++ - >/dev/null 2>&1; then
            found=1
        else
            found=0
        fi
        if [ $above -eq 1 ] && [ $found -eq 1 ]; then
            echo "$service/ can include \"$header\", of a folder after its own" >&2
            failed=1
        elif [ $above -eq 0 ] && [ $found -eq 0 ]; then
            echo "$service/ cannot include \"$header\"" >&2
            failed=1
        fi
    fi
    [ "$folder" != "$service" ] || above=1
done
exit $failed
