#!/usr/bin/env bash
# Kills the real client with SIGKILL while it saves the chat's contacts and private history, and checks each
# time that the files are whole, hold all that they held before, and that the next launch reads them.
#
#     chat_kill_test.sh BUILD [KILLS [SEED]]
#
# A first launch installs the sample and plays it, which leaves the bot's letter in the player's history.
# Then every launch plays several rounds, each of which saves the chat when it leaves the game, and is killed:
# half of the kills come at the moment a file of the chat is being written, after a random number of changes
# to them, and the others at a random moment of the launch's span. After each kill the contact file and every
# history must decode whole, keep every message they held before the launch (or be full), and the next launch
# must read them without an error, which makes it end at once with --fail-on-error. That launch is the next
# one killed. KILLS defaults to 5; SEED to one taken from the clock, and it is printed either way.
set -uo pipefail

build=$(cd "$1" && pwd)
kills=${2:-5}
seed=${3:-$(($(date +%s%N) % 1000000))}
work=$(mktemp -d)
source "$(dirname "$0")/sample_client.sh"
echo "chat_kill_test: seed $seed, $kills kills"
RANDOM=$seed
# Each launch leaves the game and saves this often, and once more when it quits.
rounds=3

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Prints one line a chat file of the player's folder $1: its path and the ids of the messages that a load
# takes from it, or fails with what is torn. The contact file lists "job-id-name-level-time-unread-icon;" entries; a history
# is a count, the counted messages and zeros up to at least 1024 bytes.
chat_files() {
    python3 - "$1" <<'PY'
import os, struct, sys

root = os.path.join(sys.argv[1], 'userData')

def torn(path, why):
    sys.exit(f'{path} is torn: {why}')

def history(path):
    data = open(path, 'rb').read()
    at = 0
    def take(count):
        nonlocal at
        if at + count > len(data):
            torn(path, f'it ends at {len(data)} bytes, inside a message')
        at += count
        return data[at - count:at]
    def text():
        size, shift = 0, 0
        while True:
            byte = take(1)[0]
            size |= (byte & 0x7f) << shift
            shift += 7
            if byte < 0x80:
                break
        return take(size).decode('utf-8')
    if len(data) < 1024:
        torn(path, f'{len(data)} bytes, fewer than a whole buffer')
    (count,) = struct.unpack('<i', take(4))
    if not 0 <= count <= 50:
        torn(path, f'a count of {count}')
    ids, previous = [], None
    for _ in range(count):
        (message,) = struct.unpack('<I', take(4))
        said = text()
        take(2)
        received = text()
        take(4); take(2); text(); take(1); take(4); take(1); take(4)
        (vip,) = struct.unpack('<i', take(4))
        if vip < 0:
            torn(path, f'{vip} VIP bytes')
        take(vip)
        # A load takes a message with the text and the time, to the second, of the one before for a repeat,
        # and skips it: the client's clock runs with the fixed step, so launches that follow each other soon
        # can give two letters one time.
        if (said, received) != previous:
            ids.append(message)
        previous = (said, received)
    if any(data[at:]):
        torn(path, 'bytes after the last message')
    return ids

def contacts(path):
    ids = []
    for entry in open(path, 'rb').read().decode('utf-8').split(';'):
        if not entry:
            continue
        pieces = entry.split('-')
        if len(pieces) < 7 or not pieces[1].isdigit() or not pieces[-4].isdigit():
            torn(path, f'the entry "{entry}"')
        ids.append(int(pieces[1]))
    return ids

for folder, _, files in os.walk(root):
    for name in sorted(files):
        if name.endswith('.draft'):
            continue
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, sys.argv[1])
        if os.path.basename(folder) == 'LianXiRen':
            print(relative, 'contacts', *contacts(path))
        elif os.sep + 'PrivateChat' + os.sep in path:
            print(relative, 'history', *history(path))
PY
}

# Fails unless every chat file of $1 (as chat_files lists it) is still in $2 with every id it held, or holds
# a full history of 50. Further arguments are logs to show on failure.
check_kept() {
    python3 - "$1" "$2" <<'PY' || fail "chat files lost what they held" "${@:3}"
import sys
def read(path):
    return {line.split()[0]: line.split()[1:] for line in open(path) if line.strip()}
before, after = read(sys.argv[1]), read(sys.argv[2])
for path, (kind, *ids) in before.items():
    if path not in after:
        sys.exit(f'{path} is gone')
    now = after[path][1:]
    lost = [i for i in ids if i not in now]
    if lost and not (kind == 'history' and len(now) == 50):
        sys.exit(f'{path} lost {lost}')
PY
}

# Kills the client at once when a file in the player's folder has been created or written to more than $1
# times; returns when the launch ends first.
kill_while_writing() {
    python3 - "$client" "$1" "$2/userData" <<'PY'
import ctypes, os, signal, struct, sys
pid, wanted, root = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
libc = ctypes.CDLL(None, use_errno=True)
IN_CREATE, IN_MODIFY, IN_MOVED_TO, IN_ISDIR = 0x100, 0x2, 0x80, 0x40000000
fd = libc.inotify_init()
folders = {}
def watch(path):
    for folder, subfolders, _ in os.walk(path):
        number = libc.inotify_add_watch(fd, folder.encode(), IN_CREATE | IN_MODIFY | IN_MOVED_TO)
        if number >= 0:
            folders[number] = folder
watch(root)
seen = 0
while True:
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        sys.exit(0)
    import select
    if not select.select([fd], [], [], 0.05)[0]:
        continue
    data = os.read(fd, 65536)
    at = 0
    while at < len(data):
        number, mask, _, size = struct.unpack_from('iIII', data, at)
        name = data[at + 16:at + 16 + size].rstrip(b'\0').decode()
        at += 16 + size
        if mask & IN_ISDIR and mask & IN_CREATE:
            watch(os.path.join(folders.get(number, root), name))
        elif not mask & IN_ISDIR:
            seen += 1
            if seen > wanted:
                os.kill(pid, signal.SIGKILL)
                print(f'killed at change {seen} of the files, to {name}')
                sys.exit(0)
PY
}

# The first launch installs and plays, which leaves the bot's letter in the history.
new_folder "$reference" "sample.rounds:$rounds"
finish "$reference" "$work/reference.log"
chat_files "$reference" > "$work/reference.chat" || fail "the first launch left torn chat files" "$work/reference.log"
grep -q ' history [0-9]' "$work/reference.chat" || fail "the first launch stored no history" "$work/reference.log"
grep -q ' contacts' "$work/reference.chat" || fail "the first launch stored no contacts" "$work/reference.log"
echo "chat_kill_test: the first launch stored $(paste -sd';' "$work/reference.chat")"

# A launch that saves, timed to the end.
folder=$work/player
cp -a "$reference" "$folder"
begin=$(now_ms)
finish "$folder" "$work/timed.log"
span=$(($(now_ms) - begin))
echo "chat_kill_test: a launch of $rounds rounds takes $span ms"

passed=0
log=$work/killed.log
for kill in $(seq "$kills"); do
    chat_files "$folder" > "$work/before.chat" || fail "torn before kill $kill" "$log"
    start "$folder" "$log"
    if ((kill % 2)); then
        how=$(kill_while_writing $((RANDOM % (4 * (rounds + 1)))) "$folder")
        how=${how:-the launch ended before the write}
    else
        delay=$(((RANDOM * 32768 + RANDOM) % span))
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        how="killed after $delay ms"
        kill -KILL "$client" 2>/dev/null || how="the launch ended before $delay ms"
    fi
    wait "$client" 2>/dev/null
    status=$?
    context="at kill $kill, $how"
    # Killed, or played to the end: a launch that failed found something that it could not read.
    [ "$status" = 137 ] || [ "$status" = 0 ] || fail "the launch ended with exit code $status" "$log"
    chat_files "$folder" > "$work/after.chat" || fail "a kill tore a chat file" "$log"
    check_kept "$work/before.chat" "$work/after.chat" "$log"
    echo "chat_kill_test: $context: $(paste -sd';' "$work/after.chat")"
    passed=$((passed + 1))
done
# The last launch reads what the last kill left, and plays to the end.
finish "$folder" "$log"
chat_files "$folder" > "$work/last.chat" || fail "the last launch tore a chat file" "$log"
check_kept "$work/after.chat" "$work/last.chat" "$log"
echo "chat_kill_test: seed $seed"
echo "$passed passed, 0 failed"
