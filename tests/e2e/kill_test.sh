#!/usr/bin/env bash
# Kills the real client with SIGKILL at random moments of its first installation and of patching, and checks
# each time that the next launch ends with exactly the published files.
#
#     kill_test.sh BUILD [ROUNDS [SEED]]
#
# A first launch, played to the end, gives the span of installing and patching and the folder that a player
# should have. Each round then starts from an empty folder, kills the client after a random part of that span,
# launches it again to the end, and compares the folder with the first one: every file's name, size and
# digest, the version record, and every bundle with the newest copy that the content server offers.
# ROUNDS defaults to 5; SEED to one taken from the clock, and it is printed either way. With
# SAMPLE_PACKAGE=folder-package the installation unpacks the data's plain files, which are compared too.
set -uo pipefail

build=$(cd "$1" && pwd)
rounds=${2:-5}
seed=${3:-$(($(date +%s%N) % 1000000))}
work=$(mktemp -d)
source "$(dirname "$0")/sample_client.sh"
# The last stage of patching: the world, group 1, is in.
patched="sample: downloading the world [####################] 100%"
echo "kill_test: seed $seed, $rounds rounds"
RANDOM=$seed

# What a kill left: how many bundles, and the version record.
left_behind() {
    local record="no version record"
    if [ -f "$1/version.json" ]; then
        record=$(tr -d '\r' < "$1/version.json" | grep -E '^(APP_OPEN_COUNT|g[0-9]+):' | LC_ALL=C sort | tr '\n' ' ')
    fi
    record=${record% }
    echo "$(find "$1/$bundles" -name '*.ab' 2>/dev/null | wc -l) bundles, ${record:-an empty version record}"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The reference launch, timed while it runs.
new_folder "$reference"
begin=$(now_ms)
start "$reference" "$work/reference.log"
span=
while running "$work/reference.log"; do
    if [ -z "$span" ] && grep -qF -- "$patched" "$work/reference.log"; then
        span=$(($(now_ms) - begin))
    fi
    sleep 0.01
done
played "$reference" "$work/reference.log"
[ -n "$span" ] || fail "the first launch did not patch" "$work/reference.log"
take_reference
echo "kill_test: installing and patching take $span ms"

passed=0
for round in $(seq "$rounds"); do
    folder=$work/round
    new_folder "$folder"
    delay=$(((RANDOM * 32768 + RANDOM) % span))
    start "$folder" "$work/killed.log"
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    context="in round $round, killed after $delay ms with $(left_behind "$folder")"
    finish "$folder" "$work/relaunch.log"
    check_like_reference "$folder" "$work/killed.log" "$work/relaunch.log"
    count=$(launch_count "$folder")
    [ "$count" = 1 ] || [ "$count" = 2 ] || fail "the launch count is '$count'" "$work/relaunch.log"
    passed=$((passed + 1))
    echo "kill_test: $context: the next launch ends right"
done
echo "kill_test: seed $seed"
echo "$passed passed, 0 failed"
