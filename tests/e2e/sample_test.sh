#!/usr/bin/env bash
# Plays the sample through with the real client and servers, without a screen.
#
#     sample_test.sh BUILD CASE
#
# CASE "twice": a fresh installation is installed and patched, and a second launch does neither; the bot's
# letter comes in the first play only, and the second finds it in the history.
# CASE "folders": the same with the data in plain files, which the installation unpacks.
# CASE "unreachable": with its content server out of reach the sample says so, retries after longer and longer
# pauses, and then gives up, after so many attempts or so much time, with an error that names the address.
# CASE "bogus": an option that the client does not know is refused before the servers start.
# CASE "quiet": the console shows the sample's stages, in English, and no entry of the log below a warning.
# CASE "interrupt": a play stopped by Ctrl-C says so, and exits with 130.
# CASE "escape": Escape asks in a window whether to leave, and "Leave" ends the play.
set -uo pipefail

build=$1
data=$(mktemp -d)
log=$data.log
trap 'rm -rf "$data" "$log"' EXIT
# The clock is simulated, so a fast build runs its frames far ahead of the servers' clocks: the plays end when
# the sample is done, and a play that never is ends after this many seconds of real time.
options=(--headless --fixed-step 0.02 --fail-on-error --verbose)
play_seconds=240

fail() {
    echo "FAILED: $*" >&2
    cat "$log" >&2
    exit 1
}

expect() {
    grep -qF -- "$1" "$log" || fail "no \"$1\""
}

refuse() {
    ! grep -qF -- "$1" "$log" || fail "\"$1\" all the same"
}

# `play [STORY [LETTER]]` plays the sample through; STORY "play" (the default) watches the cut-scene to its end,
# "skip" presses its button "Skip" in the middle of the figure's walk. LETTER "new" (the default) expects the
# bot to write to the player, "stored" expects it not to and the letter to be read back from the history.
play() {
    local story=${1:-play}
    local letter=${2:-new}
    SAMPLE_SETTINGS=$'sample.autoLogin:true\nsample.quitWhenDone:true\nsample.walkByTap:true\nsample.fight:true\nsample.character:play\nsample.story:'$story timeout -k 10 "$play_seconds" "$(dirname "$0")/../../sample/play" "$build" "$data" \
        "${options[@]}" >"$log" 2>&1
    local status=$?
    [ $status != 124 ] || fail "the play did not end within $play_seconds seconds"
    [ $status = 0 ] || fail "the client's exit code $status"
    expect "sample: entered the game"
    expect "sample: the server's clock says"
    expect "sample: loading the map [##########..........]  50% Building the map"
    expect "sample: the map is loaded"
    expect "sample: obstacles standing: 7"
    expect "sample: the figure enters area 1"
    expect "sample: the figure stands on the map"
    expect "sample: the mini map shows the main player at (-38, -10)"
    # The server announces two other players, the player's pet, an NPC and two monsters, each with its name,
    # which the plates over their heads show.
    expect "game server: Rowan is on the map"
    expect "game server: Wren is on the map"
    expect "sample: on the map: the main player, 2 other players (Rowan, Wren), a pet (Pip), an NPC (Old Fern), 2 monsters (Giant, Imp)"
    expect "sample: the plates read: Giant, Imp, Old Fern, Pip, Rowan, Tamsin, Wren"
    # The mini map marks each of them by its side: the other players and the pet are friends.
    expect "sample: the mini map marks 3 friends, 1 neutral and 2 foes"
    # One of the players walks back and forth, and the pet follows the main player.
    expect "game server: Wren walks to (950, 1000)"
    expect "game server: Wren walks to (950, 700)"
    expect "sample: Wren has walked back and forth and stands"
    expect "game server: the pet follows to ("
    expect "sample: the music plays"
    # Each monster wanders away from its spot and back. How much of the walk away the client shows depends on
    # how fast it runs beside the server's clock, which times the walks; each monster comes home.
    expect "game server: monster 3001 wanders to (530, 1120)"
    expect "sample: monster 3001 walks to (3.8, 11.2)"
    expect "sample: monster 3002 walks to (4.2, 7.0)"
    # The figure casts at the nearer monster from its skill bar; the server decides the hits.
    expect "sample: the skill bar shows Slash and Spark"
    expect "sample: the figure targets monster 3001"
    expect "game server: the player casts skill 101 at 3001"
    expect "sample: the server accepts Slash"
    expect "sample: monster 3001 has 63 of 100 HP"
    # The monster stomps back, and the second skill kills it; its money is picked up.
    expect "game server: monster 3001 stomps"
    expect "sample: the figure has 88 of 100 HP"
    expect "sample: the HUD warns \"Giant stomps: keep your distance!\""
    expect "game server: monster 3001 dies"
    expect "sample: monster 3001 dies"
    expect "sample: the HUD notes \"Giant is defeated\""
    expect "game server: the player picks up drop 5002"
    expect "sample: the figure picks up 40 coins"
    # The kill enrages the figure: the buff's icon shows in the HUD until the server ends it.
    expect "game server: the player is enraged"
    expect "sample: the HUD shows 1 buff"
    expect "game server: the rage leaves the player"
    expect "sample: the rage is over"
    # Then the mouse pulls the joystick: the figure walks while it is held, the server sees the walk, and the
    # figure stops when it is let go.
    expect "sample: the joystick is pulled up"
    expect "sample: the joystick is let go"
    expect "sample: the figure walks by the joystick and stops"
    # The two processes' lines interleave as they are written, and a fast client is well on with its next walk
    # when the server writes of the joystick's. The joystick is pressed once the rage is over: the first walk
    # that the server tells after that starts where its last walk before it ended, and not where the joystick
    # has taken the figure, a metre or more away.
    awk '
        match($0, /^game server: the player walks from \(-?[0-9]+, -?[0-9]+\) to \(-?[0-9]+, -?[0-9]+\)/) {
            split(substr($0, RSTART, RLENGTH), n, /[^-0-9]+/)
            if (!over) { x = n[4]; z = n[5]; known = 1; next }
            exit !(known && (n[2] - x) ^ 2 + (n[3] - z) ^ 2 <= 20 ^ 2)
        }
        $0 == "sample: the rage is over" { over = 1 }
        END { if (!over) exit 1 }
    ' "$log" || fail "the server saw no walk by the joystick"
    # A walk to a far point shows its way on the mini map until the figure is there.
    expect "sample: a tap on the ground at (10.5, 5.0)"
    expect "sample: the mini map shows the route"
    expect "sample: the route is gone from the mini map once the figure is there"
    expect "sample: obstacle 7 is down"
    # A tap on the ground walks the figure there, where the server drops money that the figure picks up.
    expect "sample: a tap on the ground at (7.5, 10.5)"
    expect "game server: the player walks from (600, 900) to ("
    expect "game server: the player picks up drop 5001"
    expect "sample: the figure picks up 25 coins"
    # The chat window shows the world channel. The figure's words go out within the chat's rules, come back from
    # the server into the window and over the figure's head, and the server's bot answers it.
    expect "sample: the chat window shows the world channel"
    expect "sample: the chat refuses a message of 180 characters"
    expect "sample: the figure says \"Hello, meadow!\" on the world channel"
    expect "sample: the chat refuses a second message so soon"
    expect "game server: Tamsin says on the world channel: Hello, meadow!"
    expect "sample: the world channel: Tamsin says \"Hello, meadow!\""
    expect "sample: a bubble over the figure's head says \"Hello, meadow!\""
    expect "game server: Bramble says on the world channel: Hi there! Mind the monsters by the pond."
    expect "sample: the world channel: Bramble says \"Hi there! Mind the monsters by the pond.\""
    expect "sample: the chat window shows 2 messages"
    # The bot then writes to the player privately, once, with an emoticon and a link: the chat expands the
    # emoticon into its picture's markup, and the window's private channel shows the picture and the link's text.
    if [ "$letter" = new ]; then
        expect "game server: Bramble writes to Tamsin: Welcome, traveller #1 Read <a;the field guide;#8fd8ff;guide:field;/> first!"
        expect "sample: Bramble writes privately: \"Welcome, traveller <quad size=22 ani=1 /> Read <a;the field guide;#8fd8ff;guide:field;/> first!\""
    else
        refuse "game server: Bramble writes to"
        refuse "sample: Bramble writes privately"
    fi
    expect "sample: the chat window shows Bramble's letter with an emoticon"
    expect "sample: the letter's link reads \"the field guide\""
    expect "sample: the link \"the field guide\" opens the guide: \"The field guide: "
    [ "$(grep -c 'game server: Tamsin says on the world channel' "$log")" = 1 ] || fail "the refused messages went out"
    # Once the walks are over the figure walks into the old road's area, which plays its cut-scene: the
    # letterbox with its button "Skip" and a line of text. After it the world is as it was, and a tap walks the
    # figure again.
    expect "sample: the figure enters area 2"
    expect "sample: the cut-scene starts"
    expect "sample: the letterbox is in, with the button \"Skip\"; the cut-scene says \"The old road begins here, where the lawn ends.\""
    if [ "$story" = skip ]; then
        expect "sample: the cut-scene is skipped"
        refuse "sample: the cut-scene ends"
    else
        expect "sample: the cut-scene ends"
        refuse "sample: the cut-scene is skipped"
    fi
    # A skip in the middle of the walk puts the figure where the walk ends, standing.
    expect "sample: the figure stands at (4.3, 3.4)"
    expect "sample: the world is back"
    sed -n '/sample: the cut-scene starts/,/sample: the world is back/p' "$log" | grep -qF "sample: the character window" &&
        fail "the character window opened during the cut-scene"
    # The character window shows the figure on a stage of its own; a swipe across it turns it.
    expect "sample: the character window shows the figure"
    expect "sample: a swipe turns the figure by 45 degrees"
    expect "sample: the character window is closed"
    # On each of the screens that a player looks at, nothing is drawn over a name plate, a floating number, a
    # bar, a notice, a button or a window.
    for screen in login chat fight map cut-scene character; do
        expect "sample: nothing is drawn over a name, a number or a button on the screen \"$screen\""
    done
    refuse "are drawn over each other"
    # The obstacle stands across the straight way over the lawn until the server lowers it. The servers'
    # lines may come between the client's, so only the client's are read.
    grep -F "sample: " "$log" | grep -A1 -F "sample: obstacles standing: 7" |
        grep -F "the way across the lawn is 6.0" >/dev/null && fail "the obstacle is in nobody's way"
    grep -F "sample: " "$log" | grep -A1 -F "sample: obstacle 7 is down" |
        grep -F "the way across the lawn is 6.0 long" >/dev/null || fail "the way stays long without the obstacle"
}

case $2 in
twice)
    play
    expect "OnInstallFinish"
    expect "sample: downloading 100% binary.ab"
    expect "sample: the game's scripts of release 2 are running"
    expect "sample: downloading the world [####################] 100%"
    [ "$(grep -c '^APP_OPEN_COUNT:' "$data/version.json")" = 1 ] || fail "no launch count"

    play skip stored
    refuse "OnInstallFinish"
    refuse "sample: downloading"
    expect "sample: the content is up to date"
    expect "sample: the world is here already"
    grep -qx $'APP_OPEN_COUNT:2\r' "$data/version.json" || fail "the launch count is not 2"
    history=$(find "$data" -path '*/PrivateChat/9001/9001')
    [ -n "$history" ] || fail "no history of the conversation with Bramble"
    [ "$(grep -ao 'Welcome, traveller' "$history" | wc -l)" = 1 ] || fail "the history holds the letter $(grep -ao 'Welcome, traveller' "$history" | wc -l) times"
    ;;
folders)
    SAMPLE_PACKAGE=folder-package play
    expect "OnInstallFinish"
    [ -f "$data/lua/game.lua" ] && [ -f "$data/config/rawdata/lang.data" ] || fail "data.zip was not unpacked"
    ;;
unreachable)
    # A port that nobody answers on.
    port=$((20000 + RANDOM % 20000))
    while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        port=$((port + 1))
    done
    printf '%s\n' "sample.contentURL:http://127.0.0.1:$port" "sample.retries:3" > "$data/AppConfig.json"
    timeout -k 10 "$play_seconds" "$build/tolvane" --package "$build/sample/package" --data "$data" \
        "${options[@]}" >"$log" 2>&1
    [ $? = 1 ] || fail "the client did not report the failure"
    [ "$(grep -c 'sample: the content server is out of reach' "$log")" = 4 ] || fail "not four attempts"
    [ "$(grep -o 'sample: retrying in [0-9]* seconds' "$log" | tr -dc '0-9\n' | paste -sd,)" = 3,6,12 ] ||
        fail "the pauses do not double"
    expect "giving up: the content server at http://127.0.0.1:$port/Linux stays out of reach after 4 attempts"
    # Without a limit on the attempts and without --fail-on-error, the run still ends, in a bounded time, with
    # the error that names the address last.
    printf '%s\n' "sample.contentURL:http://127.0.0.1:$port" "sample.giveUpSeconds:20" > "$data/AppConfig.json"
    timeout -k 10 "$play_seconds" "$build/tolvane" --package "$build/sample/package" --data "$data" \
        --headless --fixed-step 0.02 >"$log" 2>&1
    status=$?
    [ $status != 124 ] || fail "the client did not give up"
    [ $status = 1 ] || fail "the client's exit code $status after giving up"
    [ "$(grep -c 'sample: the content server is out of reach' "$log")" = 3 ] || fail "not three attempts in 20 s"
    tail -n 1 "$log" | grep -qF "tolvane: giving up: the content server at http://127.0.0.1:$port/Linux" ||
        fail "the last line is not the error"
    ;;
bogus)
    "$(dirname "$0")/../../sample/play" "$build" "$data" --bogus >"$log" 2>&1
    [ $? = 2 ] || fail "the client did not refuse the option"
    expect "--bogus"
    expect "See --help"
    refuse "content server:"
    ;;
quiet)
    options=(--headless --fixed-step 0.02 --fail-on-error)
    play
    refuse "[info]"
    # No text in the language that the client was written in, nor any other outside English.
    ! grep -P '[^\x{0}-\x{7E}\x{2019}\x{2026}]' "$log" >/dev/null || fail "not in English: $(grep -P '[^\x{0}-\x{7E}]' "$log" | head -n 5)"
    ;;
escape)
    SAMPLE_SETTINGS=$'sample.autoLogin:true\nsample.escape:leave' timeout -k 10 "$play_seconds" \
        "$(dirname "$0")/../../sample/play" "$build" "$data" "${options[@]}" >"$log" 2>&1
    status=$?
    [ $status = 0 ] || fail "the exit code $status"
    expect "sample: entered the game"
    expect "sample: Escape asks \"Leave the game?\""
    expect "sample: the player leaves the game"
    ;;
interrupt)
    SAMPLE_SETTINGS=$'sample.autoLogin:true\nsample.quitWhenDone:true' "$(dirname "$0")/../../sample/play" \
        "$build" "$data" "${options[@]}" >"$log" 2>&1 &
    player=$!
    for _ in $(seq $((play_seconds * 10))); do
        grep -qF "sample: entered the game" "$log" && break
        kill -0 $player 2>/dev/null || fail "the play ended before the game was entered"
        sleep 0.1
    done
    client=$(pgrep -P $player -x tolvane) || fail "no client"
    kill -INT "$client"
    wait $player
    status=$?
    [ $status = 130 ] || fail "the exit code $status after Ctrl-C"
    expect "tolvane: stopped by Ctrl-C"
    ;;
*)
    fail "unknown case $2"
    ;;
esac
