#!/usr/bin/env bash
# Plays docs/smallest-game.md through as it stands: runs its shell blocks in order in an empty folder, with BUILD
# the build folder under test, and checks that the game says what the page says it does and draws its picture.
#
#     smallest_game_test.sh BUILD SOURCE
set -uo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
page=$source/docs/smallest-game.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page's shell blocks, but the line that says where the build folder is.
awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0; next } inside && !/^BUILD=/' "$page" >"$work/page.sh"
# What the page says the game prints: the block after the last shell block.
expected=$(awk '/^```sh$/ { last = NR } { lines[NR] = $0 } END {
    n = last + 1
    while (n <= NR && lines[n] != "```") ++n
    ++n
    while (n <= NR && lines[n] != "```") ++n
    for (++n; n <= NR && lines[n] != "```"; ++n) print lines[n] }' "$page")
[ -n "$expected" ] || { echo "FAILED: the page shows no output"; exit 1; }

cd "$work" || exit 1
BUILD=$build timeout 300 bash -e "$work/page.sh" >"$work/out.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAILED: the page's commands ended with $status"
    cat "$work/out.log"
    exit 1
fi
if ! grep -qxF "$expected" "$work/out.log"; then
    echo "FAILED: the game did not print \"$expected\""
    cat "$work/out.log"
    exit 1
fi
# Nothing else went wrong on the way.
if grep -E '^\[(error|exception)\]' "$work/out.log"; then
    echo "FAILED: the game logged errors"
    exit 1
fi
# The camera looks at Wren's feet from the south, so the middle of the picture is Wren's blue coat, #3060c0.
python3 - "$work/smallest/plain.png" <<'PYTHON' || exit 1
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
chunks, at = {}, 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[at + 8:at + 8 + length]
    at += 12 + length
width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA picture"
size = 3 if colour == 2 else 4
raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * size, [], bytearray(width * size)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        left = line[x - size] if x >= size else 0
        up, corner = previous[x], previous[x - size] if x >= size else 0
        estimate = left + up - corner
        paeth = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up), (abs(estimate - corner), 2, corner))[2]
        line[x] = (line[x] + (0, left, up, (left + up) // 2, paeth)[kind]) & 0xFF
    rows.append(line)
    previous = line
middle = rows[height // 2][width // 2 * size:width // 2 * size + 3]
if max(abs(a - b) for a, b in zip(middle, (0x30, 0x60, 0xC0))) > 8:
    sys.exit("FAILED: the middle of the picture is #%02x%02x%02x, not Wren's coat" % tuple(middle))
PYTHON
echo "the smallest game played through"
