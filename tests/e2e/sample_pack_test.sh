#!/usr/bin/env bash
# Packing the sample leaves its output newer than every source, so that a build with nothing changed does not
# pack it again.
#
#     sample_pack_test.sh BUILD SOURCE
set -uo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT

cmake -DPACKER="$build/tolvane-pack" -DTUNE="$build/tolvane-sample-tune" -DSOURCE="$source/sample" \
    -DLUAKIT="$source/assets/lua/luakit.lua" -DOUTPUT="$output" -P "$source/sample/pack_sample.cmake" \
    >"$output/pack.log" 2>&1 || { echo "FAILED: the sample was not packed"; cat "$output/pack.log"; exit 1; }
stamp=$output/package/AppConfig.json
[ -f "$stamp" ] || { echo "FAILED: no $stamp"; exit 1; }
sources=("$source/sample/"{game,package,release2,world,world.groups} "$source/assets/lua/luakit.lua")
newer=$(find "${sources[@]}" -type f -newer "$stamp" -print -quit)
[ -z "$newer" ] || { echo "FAILED: $newer is newer than the packed sample"; exit 1; }
