#!/usr/bin/env bash
# Plays the real client on a disk that fills up, as a file size limit makes it: the client must report that it
# failed, keep what was there, and end right at the next launch with room again.
#
#     write_fault_test.sh BUILD CASE
#
# CASE "install": no bundle fits, so the first installation fails.
# CASE "patch": the installation and the content's patch fit, and the world's music does not.
# CASE "installed": a whole installation is launched again without room for any write.
# CASE "readonly": the same in a folder whose entries are all immutable, which stops root's writes too; it is
# skipped where the file system or the process's rights have no such attribute.
set -uo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
source "$(dirname "$0")/sample_client.sh"
trap 'chattr -R -i "$work" 2>/dev/null; stop_server; rm -rf "$work"' EXIT

# Runs the client once, with writes past LIMIT bytes failing, within the bound of real time; the first logged
# error ends it. The output goes through a pipe, where the limit does not reach.
play_full() {
    local limit=$1 folder=$2 log=$3
    timeout -k 10 "$play_seconds" prlimit --fsize="$limit" -- "$build/tolvane" --package "$package" \
        --data "$folder" "${options[@]}" 2>&1 | cat > "$log"
    status=${PIPESTATUS[0]}
    [ "$status" != 124 ] || fail "the client did not end within $play_seconds seconds" "$log"
}

# A failed launch: reported by the exit code and by an error, and with no file half-written.
check_reported() {
    local folder=$1 log=$2
    [ "$status" = 1 ] || fail "the exit code $status: the failure was not reported" "$log"
    grep -qE "$3" "$log" || fail "no error that says \"$3\"" "$log"
    ! grep -qF "sample: the figure stands on the map" "$log" || fail "the game went on as if nothing failed" "$log"
    local drafts
    drafts=$(find "$folder" -name '.*.draft')
    [ -z "$drafts" ] || fail "half-written files stay: $drafts" "$log"
}

play_reference
folder=$work/full
case $2 in
install)
    new_folder "$folder" "sample.retries:0"
    play_full 4096 "$folder" "$work/full.log"
    check_reported "$folder" "$work/full.log" "unable install .*File too large"
    count=$(launch_count "$folder")
    [ "${count:-0}" = 0 ] || fail "the failed installation counts as done" "$work/full.log"
    ;;
patch)
    new_folder "$folder" "sample.retries:0"
    # Above the scripts' bundle (about 20 kB) and every other file before the music (about 120 kB).
    play_full 65536 "$folder" "$work/full.log"
    check_reported "$folder" "$work/full.log" "music.ab;\[w\].*File too large"
    [ ! -e "$folder/$bundles/sound/music.ab" ] || fail "the music is there in part" "$work/full.log"
    [ "$(sed -n 's/^g1://p' "$folder/version.json" | tr -d '\r')" = "" ] || fail "the world counts as downloaded"
    ;;
installed)
    cp -a "$reference" "$folder"
    echo "sample.retries:0" >> "$folder/AppConfig.json"
    play_full 0 "$folder" "$work/full.log"
    check_reported "$folder" "$work/full.log" "File too large"
    # Not a byte has changed, the launch count included.
    diff <(describe "$reference") <(describe "$folder") || fail "the installation changed" "$work/full.log"
    cmp -s "$reference/version.json" "$folder/version.json" || fail "the version record changed" "$work/full.log"
    ;;
readonly)
    cp -a "$reference" "$folder"
    echo "sample.retries:0" >> "$folder/AppConfig.json"
    if ! chattr -R +i "$folder" 2>/dev/null; then
        echo "write_fault_test readonly: skipped, the folder cannot be made immutable here"
        exit 77
    fi
    play_full unlimited "$folder" "$work/full.log"
    chattr -R -i "$folder"
    check_reported "$folder" "$work/full.log" "Operation not permitted"
    diff <(describe "$reference") <(describe "$folder") || fail "the installation changed" "$work/full.log"
    cmp -s "$reference/version.json" "$folder/version.json" || fail "the version record changed" "$work/full.log"
    ;;
*)
    fail "unknown case $2"
    ;;
esac

# With room again, the next launch ends as a whole installation does.
sed -i '/^sample.retries:/d' "$folder/AppConfig.json"
finish "$folder" "$work/again.log"
check_like_reference "$folder" "$work/full.log" "$work/again.log"
echo "write_fault_test $2: reported, nothing lost, and the next launch ends right"
