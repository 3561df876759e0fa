#!/usr/bin/env bash
# Plays the real client on damaged files: where it fails it must say what is wrong, end at once with exit 1,
# lose no file that was there, and come right at a later launch. The client runs without a frame limit, so
# a run that waits for ever on an error box that nobody can close fails by its time-out.
#
#     hostile_files_test.sh BUILD CASE
#
# Wherever an installed folder exists before a run, the sizes and digests of its files and its version
# record are taken before and after and printed; a file that was there and is gone fails the case.
#
# CASE "config": the packaged AppConfig.json cut short, empty, random bytes or missing, over an installed
# folder, which must not change by a byte.
# CASE "bundle": config.ab cut in half, or base.ab with bytes flipped: over an installed folder, which must
# not change; and on a first installation, which must not count as done, while the next launch, with the whole
# package, installs and plays, keeping what the failed one left.
# CASE "installed": bundles of an installed folder cut in half, the base data bundle among them; they count as
# missing, so that by the second launch the package's copy or a fresh download serves in their place.
# CASE "same_size": bundles of an installed folder with bytes flipped, one downloaded and one that the
# package installed, and the downloaded scripts of release 2 cut short: by the second launch each is whole
# again, and release 2 plays.
# CASE "order": the content server's list of release 2 in another order, the world's music first; the client
# must still patch an installation of release 1 to release 2.
# CASE "published": the effect template that every skill of the fight plays at its caster, published damaged
# or with a field of the wrong type, and listed with the size and CRC of what is published: a headless fight
# must end with exit 1 and an error that names the bundle and the template.
#
# The world's files, in the package and in an installed folder that has played: each cut in half, with bytes
# flipped, empty, huge, or a folder in its place; a bundle's entry also so damaged with the archive's checksums
# made right for it, or with a checksum that is wrong. A run either ends with exit 1 and an error, or plays to
# the end; it must end, lose no file and keep the player's chat files. CASE "chat": the chat settings in
# config.ab; "actions": actions.ab; "trees": behavior.ab; "effects": the skills' effect template effects/spark.ab;
# "history": the player's chat history and contacts. CASE "full": the player's chat folder on a full file
# system; "readonly": the same folder mounted read-only; both are skipped where no mount can be made.
set -uo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)

# A copy of the content server's folder whose list has the same entries, CRCs and sizes in another order.
reorder_content() {
    cp -a "$build/sample/content" "$work/content"
    PYTHONPATH=$here python3 - "$work/content/Linux/assetbundleServerInfo.bytes" <<'PY'
import sys
import server_list
header, entries, trailer = server_list.read(sys.argv[1])
music = [entry for entry in entries if entry[0] == b'sound/music.ab']
assert music, 'no music in the list'
entries = music + list(reversed([entry for entry in entries if entry[0] != b'sound/music.ab']))
server_list.write(sys.argv[1], header, entries, trailer)
PY
}
if [ "$2" = order ]; then
    reorder_content || { echo "FAILED: the list cannot be re-ordered" >&2; exit 1; }
    export SAMPLE_CONTENT=$work/content
fi
if [ "$2" = published ]; then
    # The content server's folder is damaged by the case.
    cp -a "$build/sample/content" "$work/content"
    export SAMPLE_CONTENT=$work/content
fi
source "$(dirname "$0")/sample_client.sh"
# Far more than a failing start needs, and far less than the ctest time-out.
limit_seconds=60

# A copy of the package that the case may damage.
damaged=$work/package
copy_package() {
    rm -rf "$damaged"
    cp -a "$package" "$damaged"
}

# Runs the client once on the damaged package; $status is its exit code and $seconds its run time.
play_damaged() {
    local folder=$1 log=$2 begin
    begin=$(date +%s%N)
    timeout "$limit_seconds" "$build/tolvane" --package "$damaged" --data "$folder" \
        --headless --fixed-step 0.02 ${without_fail_on_error:---fail-on-error} --verbose > "$log" 2>&1
    status=$?
    seconds=$((($(date +%s%N) - begin) / 1000000000))
}

# Notes what the folder $1 holds before a run, under the name $2: each file's size and digest, and the
# version record.
note_before() {
    describe "$1" > "$work/$2.before"
    record "$1" > "$work/$2.before.version"
}

# The version record without its launch count, or nothing when there is none.
record() {
    if [ -f "$1/version.json" ]; then versions "$1"; fi
}

# Compares the folder $1 with what note_before noted as $2, prints both, and fails if a file that was there
# is gone. With $3 "same" no file nor the version record may have changed but for the launch count; else a
# changed bundle must be the content server's newest copy. $context, when set, says which run it follows.
# Further arguments are logs to show on failure.
check_kept() {
    local folder=$1 name=$2 how=$3 before=$work/$2.before after=$work/$2.after lost changed path newest
    [ -s "$before" ] || fail "$name: nothing was noted before the run"
    describe "$folder" > "$after"
    record "$folder" > "$after.version"
    lost=$(awk 'NR == FNR { kept[$1] = 1; next } !($1 in kept) { print $1 }' "$after" "$before" | paste -sd' ')
    changed=$(awk 'NR == FNR { now[$1] = $0; next } ($1 in now) && now[$1] != $0 { print $1 }' "$after" "$before" |
        paste -sd' ')
    echo "hostile_files_test: $name${context:+, $context}: $(summary "$before") before, $(summary "$after")" \
        "after; changed: ${changed:-none}; lost: ${lost:-none}; version record:" \
        "$(cmp -s "$before.version" "$after.version" && echo same || echo changed)"
    [ -z "$lost" ] || fail "$name: files that were there are lost: $lost" "${@:4}"
    if [ "$how" = same ]; then
        diff "$before" "$after" > "$work/diff" || fail "$name: files changed: $(cat "$work/diff")" "${@:4}"
        diff "$before.version" "$after.version" > "$work/diff" ||
            fail "$name: the version record changed: $(cat "$work/diff")" "${@:4}"
        return
    fi
    for path in $changed; do
        case $path in
        "$bundles"/*.ab)
            newest=$(newest "${path#"$bundles"/}")
            [ -n "$newest" ] && cmp -s "$content/$newest" "$folder/$path" ||
                fail "$name: $path changed, and is not the content server's copy" "${@:4}"
            ;;
        esac
    done
}

# "N files, B bytes" of a list that describe wrote.
summary() {
    awk '{ bytes += $2 } END { printf "%d files, %d bytes", NR, bytes }' "$1"
}

# A local port that nobody answers on.
closed_port() {
    local port=$((20000 + RANDOM % 20000))
    while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        port=$((port + 1))
    done
    echo "$port"
}

# The run failed, said so in an error that matches $3, and did not play on.
check_failed() {
    local log=$2
    [ "$status" != 124 ] || fail "$1: the client did not end after its error" "$log"
    [ "$status" = 1 ] || fail "$1: the exit code $status" "$log"
    grep -qE "$3" "$log" || fail "$1: no error that says \"$3\"" "$log"
    ! grep -qF "sample: entered the game" "$log" || fail "$1: the game went on as if nothing failed" "$log"
    echo "hostile_files_test: $1 ended with exit 1 after $seconds s"
}

# Damages the file $1, or its archive entry named $2 when $2 is not "-", in the way $3 names.
damage() {
    python3 - "$@" <<'PY'
import os, struct, sys, zipfile
path, entry, variant = sys.argv[1:4]
HUGE = 48 << 20

def damaged(data):
    # Inside what the file says, before any zeros that pad it.
    middle = len(data.rstrip(b'\0')) // 2
    if variant == 'cut':
        return data[:middle]
    if variant == 'flip':
        return data[:middle] + bytes(byte ^ 0xA5 for byte in data[middle:middle + 16]) + data[middle + 16:]
    if variant == 'empty':
        return b''
    if variant == 'huge':
        return data + os.urandom(1 << 20) * (HUGE >> 20)
    sys.exit(f'no variant {variant}')

if variant == 'folder':
    os.remove(path)
    os.mkdir(path)
elif entry == '-':
    data = open(path, 'rb').read()
    open(path, 'wb').write(damaged(data))
elif variant == 'crc':
    # The entry's checksum, in its local header and in the central directory, no longer fits its bytes.
    data = bytearray(open(path, 'rb').read())
    info = zipfile.ZipFile(path).getinfo(entry)
    struct.pack_into('<I', data, info.header_offset + 14, info.CRC ^ 0xFFFFFFFF)
    central = data.find(b'PK\x01\x02')
    while central >= 0:
        size = struct.unpack_from('<H', data, central + 28)[0]
        if data[central + 46:central + 46 + size] == entry.encode():
            struct.pack_into('<I', data, central + 16, info.CRC ^ 0xFFFFFFFF)
            break
        central = data.find(b'PK\x01\x02', central + 46)
    else:
        sys.exit(f'{path} lists no entry {entry}')
    open(path, 'wb').write(data)
else:
    # The archive written anew in its order, with the entry's bytes damaged and every checksum right.
    with zipfile.ZipFile(path) as archive:
        entries = [(info, archive.read(info)) for info in archive.infolist()]
    if entry not in [info.filename for info, _ in entries]:
        sys.exit(f'{path} has no entry {entry}')
    with zipfile.ZipFile(path, 'w') as archive:
        for info, data in entries:
            archive.writestr(info, damaged(data) if info.filename == entry else data, info.compress_type)
PY
}

# Gives the entries of the list $1 that name the bundle $2 the size and CRC-32 of the file $3, as publishing
# that file would.
relist() {
    PYTHONPATH=$here python3 - "$@" <<'PY'
import sys, zlib
import server_list
path, name, published = sys.argv[1:4]
body = open(published, 'rb').read()
header, entries, trailer = server_list.read(path)
found = [entry for entry in entries if entry[0] == name.encode()]
if not found:
    sys.exit(f'{path} lists no {name}')
for entry in found:
    entry[2:4] = [zlib.crc32(body), len(body)]
server_list.write(path, header, entries, trailer)
PY
}

# The cases of the world's files, one a line: the file in the package and the player's folder, and its entry
# or "-".
world_files() {
    case $1 in
    chat) echo "$bundles/config.ab rawsetting.chat_settings.bytes" ;;
    actions) echo "$bundles/actions.ab skill_strike.bytes" ;;
    trees) echo "$bundles/behavior.ab -" ;;
    effects) echo "$bundles/effects/spark.ab spark.template" ;;
    history) printf '%s\n' "userData/$player/PrivateChat/$bot/$bot -" "userData/$player/LianXiRen/LianXiRen -" ;;
    esac
}
# The player's and the bot's actor ids, under which the chat keeps its files.
player=7001
bot=9001

# A run on a damaged file ended, said what went wrong or played to the end, and kept every file. The chat
# files of the player are kept as they were, but for those that it saved anew, which must decode whole.
check_survived() {
    local name=$1 folder=$2 log=$3
    [ "$status" != 124 ] || fail "$name: the client did not end" "$log"
    case $status in
    0)
        grep -qF "sample: the figure stands on the map" "$log" || fail "$name: exit 0 without playing" "$log"
        ;;
    1)
        grep -qaE '^\[(error|exception)\] ' "$log" || fail "$name: exit 1 without an error" "$log"
        ;;
    *) fail "$name: the exit code $status" "$log" ;;
    esac
    echo "hostile_files_test: $name: exit $status after $seconds s: $(grep -a -m1 -E '^\[(error|exception)\] ' "$log")"
    check_kept "$folder" "$name" patched "$log"
    drafts=$(find "$folder" -name '.*.draft')
    [ -z "$drafts" ] || fail "$name: half-written files stay: $drafts" "$log"
}

# Runs the client once over the folder $2 whose chat folder is a file system of its own, made by `$1 FOLDER`
# inside a mount namespace; what the chat folder holds then is copied to userData.after beside it.
play_mounted() {
    local how=$1 folder=$2 log=$3 begin
    begin=$(date +%s%N)
    timeout "$limit_seconds" unshare -rm bash -c "$(declare -f "$how")
        $how '$folder/userData' || exit 2
        '$build/tolvane' --package '$damaged' --data '$folder' --headless --fixed-step 0.02 --fail-on-error --verbose
        status=\$?
        cp -a '$folder/userData/.' '$folder/userData.after'
        exit \$status" > "$log" 2>&1
    status=$?
    seconds=$((($(date +%s%N) - begin) / 1000000000))
}

# Each file below the folder $1 but the filler, with its digest.
digests() {
    (cd "$1" && find . -type f ! -name filler -exec md5sum {} + | LC_ALL=C sort)
}

# The chat folder on a file system of 256 KiB that its files and one more fill up.
full_folder() {
    cp -a "$1" "$1.kept" && mount -t tmpfs -o size=256k tmpfs "$1" && cp -a "$1.kept/." "$1" &&
        { head -c 1M /dev/zero > "$1/filler" 2>/dev/null; true; }
}

# The chat folder as it is, read-only.
readonly_folder() {
    mount --bind "$1" "$1" && mount -o remount,bind,ro "$1"
}

case $2 in
chat | actions | trees | effects | history)
    # A folder that has played, and so holds the player's chat files. A run may play on, and fight.
    limit_seconds=120
    play_reference
    for target in $(world_files "$2" | tr ' ' ':'); do
        file=${target%%:*}
        entry=${target#*:}
        variants="cut flip empty huge folder"
        [ "$entry" = - ] || variants="$variants crc"
        for variant in $variants; do
            name=${file##*/}
            [ "$entry" = - ] || name="$name[$entry]"
            name="$name:$variant"
            copy_package
            folder=$work/world
            rm -rf "$folder"
            cp -a "$reference" "$folder"
            # The fight casts the skills, whose actions and effects would otherwise stay unread.
            case $2 in
            actions | effects) printf '%s\n' sample.walkByTap:true sample.fight:true >> "$folder/AppConfig.json" ;;
            esac
            for copy in "$damaged/$file" "$folder/$file"; do
                [ -e "$copy" ] || continue
                damage "$copy" "$entry" "$variant" || fail "$name: $copy cannot be damaged"
            done
            note_before "$folder" "$name"
            [ -f "$folder/$file" ] && cp "$folder/$file" "$work/unread"
            play_damaged "$folder" "$work/world.log"
            check_survived "$name" "$folder" "$work/world.log"
            # A chat file that the client could not read stays as it was; a damaged history is kept beside
            # its own, which holds what could be read of it.
            if grep -qaF "cannot be read and is kept as it is" "$work/world.log"; then
                cmp -s "$work/unread" "$folder/$file" || fail "$name: the unreadable file was written over" \
                    "$work/world.log"
            fi
            if grep -qaE -- "\[chat\] the history .*/$file is damaged" "$work/world.log"; then
                cmp -s "$work/unread" "$folder/$file.damaged" ||
                    fail "$name: the damaged history is not kept beside its own" "$work/world.log"
            fi
            # A history cut short or with bytes flipped is at most a warning: the game plays on, and a cut one is
            # kept beside it.
            case $file:$variant in
            */PrivateChat/*:cut)
                cmp -s "$work/unread" "$folder/$file.damaged" ||
                    fail "$name: the damaged history is not kept beside its own" "$work/world.log"
                ;&
            */PrivateChat/*:flip)
                [ "$status" = 0 ] || fail "$name: a damaged history stopped the game" "$work/world.log"
                ;;
            esac
        done
    done
    ;;
full | readonly)
    play_reference
    copy_package
    folder=$work/$2
    cp -a "$reference" "$folder"
    if ! unshare -rm true 2>/dev/null; then
        echo "hostile_files_test $2: skipped, no mount namespace can be made here"
        exit 77
    fi
    note_before "$folder" "$2"
    before=$(digests "$folder/userData")
    play_mounted "${2}_folder" "$folder" "$work/$2.log"
    [ "$status" != 2 ] || fail "$2: the folder could not be mounted" "$work/$2.log"
    [ "$status" != 124 ] || fail "$2: the client did not end" "$work/$2.log"
    [ "$status" = 1 ] || fail "$2: the exit code $status: the failed save was not reported" "$work/$2.log"
    grep -qE '^\[error\] \[chat\] .*(No space left on device|Read-only file system)' "$work/$2.log" ||
        fail "$2: no error that says why the chat was not saved" "$work/$2.log"
    echo "hostile_files_test: $2: exit $status after $seconds s: $(grep -m1 -E '^\[error\] ' "$work/$2.log")"
    # The save failed as a whole: the chat files on the mounted folder are those of before, and no draft stays.
    after=$(digests "$folder/userData.after")
    [ "$before" = "$after" ] || fail "$2: the chat files changed: $(diff <(echo "$before") <(echo "$after"))"
    drafts=$(find "$folder/userData.after" -name '.*.draft')
    [ -z "$drafts" ] || fail "$2: half-written files stay: $drafts" "$work/$2.log"
    rm -rf "$folder/userData.kept" "$folder/userData.after"
    check_kept "$folder" "$2" patched "$work/$2.log"
    ;;
config)
    play_reference
    for variant in cut empty random missing; do
        copy_package
        config=$damaged/AppConfig.json
        case $variant in
        cut) printf '%s' '{"version": 1, "entry": "luakit.ma' > "$config" ;;
        empty) : > "$config" ;;
        random) head -c 4096 /dev/urandom > "$config" ;;
        missing) rm "$config" ;;
        esac
        folder=$work/$variant
        cp -a "$reference" "$folder"
        note_before "$folder" "$variant"
        play_damaged "$folder" "$work/$variant.log"
        check_failed "$variant" "$work/$variant.log" "AppConfig.json"
        check_kept "$folder" "$variant" same "$work/$variant.log"
        # Without --fail-on-error too, nobody being there to close the box, the run ends at once, and says why
        # last.
        without_fail_on_error=" " play_damaged "$folder" "$work/$variant.lenient.log"
        check_failed "$variant without --fail-on-error" "$work/$variant.lenient.log" "AppConfig.json"
        tail -n 1 "$work/$variant.lenient.log" | grep -qE "^tolvane: .*AppConfig.json" ||
            fail "$variant: the last line is not the error" "$work/$variant.lenient.log"
        check_kept "$folder" "$variant" same "$work/$variant.lenient.log"
        [ "$(launch_count "$folder")" = "$(launch_count "$reference")" ] ||
            fail "$variant: the failed start counted as a launch" "$work/$variant.log"
    done
    ;;
bundle)
    play_reference
    for variant in config.ab:cut base.ab:flip; do
        name=${variant%:*}
        copy_package
        bundle=$damaged/$bundles/$name
        size=$(stat -c %s "$bundle")
        if [ "${variant#*:}" = cut ]; then
            truncate -s $((size / 2)) "$bundle"
        else
            printf '\xde\xad\xbe\xef' | dd of="$bundle" bs=1 seek=$((size / 2)) conv=notrunc status=none
        fi
        # Over an installed folder, the damaged package costs nothing that was installed.
        folder=$work/$name.installed
        cp -a "$reference" "$folder"
        note_before "$folder" "$name over an installation"
        play_damaged "$folder" "$work/$name.installed.log"
        check_kept "$folder" "$name over an installation" same "$work/$name.installed.log"

        folder=$work/$name
        new_folder "$folder" "sample.retries:0"
        without_fail_on_error=" " play_damaged "$folder" "$work/$name.log"
        check_failed "$name" "$work/$name.log" "unable install .*'$name' is damaged"
        count=$(launch_count "$folder")
        [ "${count:-0}" = 0 ] || fail "$name: the failed installation counts as done" "$work/$name.log"

        sed -i '/^sample.retries:/d' "$folder/AppConfig.json"
        note_before "$folder" "$name after the failed installation"
        finish "$folder" "$work/$name.again.log"
        check_kept "$folder" "$name after the failed installation" patched "$work/$name.log" "$work/$name.again.log"
        check_like_reference "$folder" "$work/$name.log" "$work/$name.again.log"
    done
    ;;
installed)
    play_reference
    folder=$work/installed
    cp -a "$reference" "$folder"
    for name in base.ab config.ab actors/hair.ab; do
        truncate -s $(($(stat -c %s "$folder/$bundles/$name") / 2)) "$folder/$bundles/$name"
    done
    note_before "$folder" "cut bundles"
    # The first launch may fail on what it finds damaged, but must end.
    start "$folder" "$work/first.log"
    ended "$work/first.log"
    context="first launch" check_kept "$folder" "cut bundles" patched "$work/first.log"
    finish "$folder" "$work/second.log"
    grep -qF "sample: the game's scripts of release 2 are running" "$work/second.log" ||
        fail "the second launch did not run release 2" "$work/first.log" "$work/second.log"
    context="second launch" check_kept "$folder" "cut bundles" patched "$work/first.log" "$work/second.log"
    ;;
same_size)
    # Damage that keeps the size: bytes flipped in a downloaded bundle and in one that the package installed;
    # and the downloaded scripts of release 2 cut short, which must be fetched again and never give way to the
    # package's release 1.
    play_reference
    folder=$work/same_size
    cp -a "$reference" "$folder"
    for name in scenemap/field/field.ab config.ab; do
        bundle=$folder/$bundles/$name
        [ -f "$bundle" ] || fail "the reference has no $name"
        printf '\xde\xad\xbe\xef\xde\xad\xbe\xef' |
            dd of="$bundle" bs=1 seek=$(($(stat -c %s "$bundle") / 2)) conv=notrunc status=none
    done
    truncate -s $(($(stat -c %s "$folder/$bundles/binary.ab") / 2)) "$folder/$bundles/binary.ab"
    note_before "$folder" "same-size damage"
    # The first launch may fail on what it reads damaged, but must end, and never runs release 1.
    start "$folder" "$work/first.log"
    ended "$work/first.log"
    ! grep -qF "sample: the game's scripts of release 1 are running" "$work/first.log" ||
        fail "the package's release 1 took the place of the cut release 2" "$work/first.log"
    context="first launch" check_kept "$folder" "same-size damage" patched "$work/first.log"
    finish "$folder" "$work/second.log"
    grep -qF "sample: the game's scripts of release 2 are running" "$work/second.log" ||
        fail "the second launch did not run release 2" "$work/first.log" "$work/second.log"
    context="second launch" check_kept "$folder" "same-size damage" patched "$work/first.log" "$work/second.log"
    check_like_reference "$folder" "$work/first.log" "$work/second.log"
    ;;
published)
    spark=effects/spark.ab
    cp "$content/assetbundleServerInfo.bytes" "$work/list.kept"
    for variant in cut typed; do
        copy_package
        # Each variant starts from the content as it was published.
        cp "$work/list.kept" "$content/assetbundleServerInfo.bytes"
        for copy in "$build/sample/content/$bundles"/*/"$spark"; do
            cp "$copy" "$content/${copy#"$build/sample/content/$bundles/"}"
        done
        # The package's copy and every release of it on the content server, each listed as it now is.
        for copy in "$damaged/$bundles/$spark" "$content"/*/"$spark"; do
            [ -f "$copy" ] || continue
            if [ "$variant" = typed ]; then
                python3 - "$copy" <<'PY' || fail "$copy cannot be damaged"
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as archive:
    entries = [(info, archive.read(info)) for info in archive.infolist()]
with zipfile.ZipFile(path, 'w') as archive:
    for info, data in entries:
        if info.filename == 'spark.template':
            typed = data.replace(b'"Lifetime": 0.6', b'"Lifetime": "long"')
            assert typed != data, 'no lifetime to mistype'
            data = typed
        archive.writestr(info, data, info.compress_type)
PY
            else
                damage "$copy" spark.template "$variant" || fail "$copy cannot be damaged"
            fi
        done
        relist "$damaged/$bundles/assetbundleServerInfo.bytes" "$spark" "$damaged/$bundles/$spark" ||
            fail "the package's list cannot be changed"
        relist "$content/assetbundleServerInfo.bytes" "$spark" "$content/$(newest "$spark")" ||
            fail "the content server's list cannot be changed"
        folder=$work/published.$variant
        new_folder "$folder" sample.walkByTap:true sample.fight:true
        log=$work/$variant.log
        play_damaged "$folder" "$log"
        [ "$status" != 124 ] || fail "$variant: the client did not end" "$log"
        grep -qF "sample: the figure casts Slash" "$log" || fail "$variant: the fight did not begin" "$log"
        [ "$status" = 1 ] || fail "$variant: the exit code $status: the damaged template went unreported" "$log"
        grep -qaE "^\[(error|exception)\] .*${spark##*/}:spark\.template[.:]" "$log" ||
            fail "$variant: no error that names ${spark##*/} and spark.template" "$log"
        echo "hostile_files_test: spark.template:$variant ended with exit 1 after $seconds s:" \
            "$(grep -a -m1 -E '^\[(error|exception)\] ' "$log")"
    done
    ;;
order)
    # Release 1 installed from the package, with the content server out of reach.
    folder=$work/order
    new_folder "$folder" "sample.retries:0"
    sed -i "s|^sample.contentURL:.*|sample.contentURL:http://127.0.0.1:$(closed_port)|" "$folder/AppConfig.json"
    start "$folder" "$work/offline.log"
    ended "$work/offline.log"
    grep -q '\.ab ' <(describe "$folder") || fail "the package was not installed" "$work/offline.log"
    new_folder "$work/settings"
    cp "$work/settings/AppConfig.json" "$folder/AppConfig.json"

    note_before "$folder" "re-ordered list"
    finish "$folder" "$work/order.log"
    grep -qF "sample: the game's scripts of release 2 are running" "$work/order.log" ||
        fail "the client stayed on release 1" "$work/order.log"
    check_kept "$folder" "re-ordered list" patched "$work/order.log"
    check_published "$folder"
    ;;
*)
    fail "unknown case $2"
    ;;
esac
echo "hostile_files_test $2: passed"
