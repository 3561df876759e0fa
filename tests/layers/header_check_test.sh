#!/usr/bin/env bash
# Runs the header check on a small checkout of its own: a clean one passes, and each kind of break fails with a
# message that names the header, its line and the include.
# header_check_test.sh CHECK
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/docs" "$tree/src"/{engine/base,core,net,ui/core,scene/loading,entity,app}
cat >"$tree/docs/architecture.md" <<'PAGE'
| folder | layer | what it holds |
|---|---|---|
| `src/engine/` | platform | the platform |
| `src/core/` | service | paths |
| `src/net/` | service | connection |
| `src/ui/` | world | widgets |
| `src/scene/` | world | maps |
| `src/entity/` | world | creatures |
| `src/app/` | top | everybody |
| `tests/` | | tests |
PAGE
touch "$tree/src/engine/base/log.h" "$tree/src/ui/core/widget.h"
# Downward, into its own folder, relative to itself (loading/ would also be a folder name), and a system header.
printf '#include <vector>\n#include "engine/base/log.h"\n#include "core/paths.h"\n#include "ui/core/widget.h"\n#include "scene/loading/map.h"\n#include "grid.h"\n' \
    >"$tree/src/scene/loading/map.h"
printf '#include "entity/creature.h"\n#include "scene/loading/map.h"\n' >"$tree/src/app/everybody.h"
# A sub-folder that shares its name with a folder above, included relative to the header.
mkdir "$tree/src/entity/app"
touch "$tree/src/entity/app/pose.h"
echo '#include "app/pose.h"' >"$tree/src/entity/creature.h"
printf '#include "net/codec.h"\n' >"$tree/src/net/codec.h"

failed=0
expect() {  # expect PASS|FAIL WHAT [TEXT]
    local output status
    output=$("$check" "$tree" 2>&1)
    status=$?
    if [ "$1" = PASS ] && [ $status -ne 0 ]; then
        echo "$2: the check failed: $output" >&2
        failed=1
    elif [ "$1" = FAIL ] && { [ $status -eq 0 ] || ! grep -qF -- "$3" <<<"$output"; }; then
        echo "$2: expected a failure saying '$3', got status $status: $output" >&2
        failed=1
    fi
}

expect PASS "a clean tree"

echo '  #  include "entity/creature.h"' >>"$tree/src/scene/loading/map.h"
expect FAIL "a world header including a folder above" \
    'src/scene/loading/map.h:7: includes "entity/creature.h", but entity/ comes after scene/'
sed -i '$d' "$tree/src/scene/loading/map.h"

echo '#include <app/everybody.h>' >>"$tree/src/ui/core/widget.h"
expect FAIL "a world header including app" 'src/ui/core/widget.h:1: includes "app/everybody.h", but app/ comes after ui/'
: >"$tree/src/ui/core/widget.h"

# A source file may include a folder above it, and a sub-folder of its own named after the top layer.
printf '#include "scene/loading/map.h"\n#include "entity/creature.h"\n' >"$tree/src/ui/core/widget.cpp"
printf '#include "app/pose.h"\n' >"$tree/src/entity/creature.cpp"
expect PASS "a world source including a folder above"
echo '#include "app/everybody.h"' >>"$tree/src/scene/loading/map.cpp"
expect FAIL "a world source including app" 'src/scene/loading/map.cpp:1: includes "app/everybody.h", but app/ is the top layer'
rm "$tree/src/scene/loading/map.cpp" "$tree/src/ui/core/widget.cpp"

echo '#include "ui/core/widget.h"' >>"$tree/src/net/codec.h"
expect FAIL "a service header including the world" 'src/net/codec.h:2: includes "ui/core/widget.h", but ui/ comes after net/'
sed -i '$d' "$tree/src/net/codec.h"

mkdir "$tree/src/chat"
expect FAIL "a folder missing from the table" 'src/chat/ is missing from the layout table'
rmdir "$tree/src/chat"

expect PASS "the tree mended"
exit $failed
