# Shared by the tests that play the sample's client against its servers, with a player's folder of their own.
# Source it with $build set to a build folder and $work to a folder that the test removes; it starts the
# sample's server and stops it when the shell exits. SAMPLE_PACKAGE names another package folder below
# $build/sample, as for sample/play, and SAMPLE_CONTENT another folder for the content server.

# The clock is simulated, so a fast build runs its frames far ahead of the servers' clocks: a launch ends when
# the sample is done, and one that never is is killed after this many seconds of real time.
options=(--headless --fixed-step 0.02 --fail-on-error --verbose)
play_seconds=240
bundles=Linux
package=$build/sample/${SAMPLE_PACKAGE:-package}
content_root=${SAMPLE_CONTENT:-$build/sample/content}
content=$content_root/$bundles

server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT

# Says what failed, with the ends of the logs given after the reason, and fails the test. $context, when set,
# says when.
fail() {
    echo "FAILED${seed:+ (seed $seed)}${context:+ $context}: $1" >&2
    shift
    for log in "$@"; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

"$build/tolvane-sample-server" --content "$content_root" --ports-file "$work/ports" &
server=$!
for _ in $(seq 100); do
    [ -f "$work/ports" ] && break
    kill -0 "$server" 2>/dev/null || fail "the sample's server did not start"
    sleep 0.1
done
read -r http_port game_port < "$work/ports"

# An empty player's folder that knows the servers. Further "key:value" lines may follow the folder.
new_folder() {
    rm -rf "$1"
    mkdir -p "$1"
    printf '%s\n' "sample.contentURL:http://127.0.0.1:$http_port" "sample.gameHost:127.0.0.1" \
        "sample.gamePort:$game_port" "sample.autoLogin:true" "sample.quitWhenDone:true" "${@:2}" > "$1/AppConfig.json"
}

# Starts the client on a folder in the background, its output in a log; its process id is in $client.
start() {
    "$build/tolvane" --package "$package" --data "$1" "${options[@]}" > "$2" 2>&1 &
    client=$!
    client_deadline=$((SECONDS + play_seconds))
}

# Whether the client still runs. One that has run for longer than its bound is killed, and fails the test
# with its log $1.
running() {
    kill -0 "$client" 2>/dev/null || return 1
    ((SECONDS < client_deadline)) && return 0
    kill -KILL "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    fail "the client did not end within $play_seconds seconds" "$1"
}

# Waits for the client to end, and answers its exit code; $1 is its log.
ended() {
    while running "$1"; do
        sleep 0.05
    done
    wait "$client"
}

# Waits for the client on a folder, which must succeed and reach the map.
played() {
    ended "$2" || fail "the client's exit code $? in $1" "$2"
    for line in "sample: entered the game" "sample: the map is loaded" "sample: the figure stands on the map"; do
        grep -qF -- "$line" "$2" || fail "no \"$line\" in $1" "$2"
    done
}

# Plays to the end.
finish() {
    start "$1" "$2"
    played "$1" "$2"
}

# One line a file: its path, size and digest. Left out are the settings that the test wrote, the folders'
# names that differ by folder, the version record, which `versions` gives by its keys, and the player's own
# chat, stamped with the time it was written.
describe() {
    (cd "$1" && find . -type f ! -path ./AppConfig.json ! -path ./path.txt ! -path ./version.json \
        ! -path './userData/*' -printf '%P\n' |
        LC_ALL=C sort |
        while read -r path; do
            echo "$path $(stat -c %s "$path") $(md5sum < "$path" | cut -d' ' -f1)"
        done)
}

# The version record without the launch count.
versions() {
    tr -d '\r' < "$1/version.json" | grep -v '^APP_OPEN_COUNT:' | LC_ALL=C sort
}

launch_count() {
    tr -d '\r' < "$1/version.json" | sed -n 's/^APP_OPEN_COUNT://p'
}

# The path within the content server's folder of the newest copy that it has of the bundle $1; none if it
# has none.
newest() {
    (cd "$content" && ls -d -- */"$1" 2>/dev/null | sort -n | tail -n 1)
}

# Every bundle in the player's folder is the newest copy that the content server has of it.
check_published() {
    local path newest
    while read -r path; do
        newest=$(newest "$path")
        [ -n "$newest" ] || fail "$1/$bundles/$path is not on the content server"
        cmp -s "$content/$newest" "$1/$bundles/$path" || fail "$1/$bundles/$path differs from $newest"
    done < <(cd "$1/$bundles" && find . -type f -name '*.ab' -printf '%P\n')
}

# A first launch, played to the end in $reference, gives what every other folder must end as.
reference=$work/reference
play_reference() {
    new_folder "$reference"
    finish "$reference" "$work/reference.log"
    take_reference
}

take_reference() {
    check_published "$reference"
    describe "$reference" > "$work/reference.files"
    versions "$reference" > "$work/reference.versions"
    grep -q '\.ab ' "$work/reference.files" || fail "the first launch installed no bundle" "$work/reference.log"
}

# The folder has exactly what the reference has. Further arguments are logs to show on failure.
check_like_reference() {
    describe "$1" > "$work/check.files"
    diff "$work/reference.files" "$work/check.files" > "$work/diff" ||
        fail "$1: the files differ from a whole installation's: $(cat "$work/diff")" "${@:2}"
    versions "$1" > "$work/check.versions"
    diff "$work/reference.versions" "$work/check.versions" > "$work/diff" ||
        fail "$1: the version record differs from a whole installation's: $(cat "$work/diff")" "${@:2}"
    check_published "$1"
}
