#!/usr/bin/env bash
# Makes the README's picture of the window: the sample files counted, under a private
# X server, by a copy of the program in a folder of its own (/tmp/Quorvane), so the
# picture shows the paths a user's copy would, not the build tree's.
# usage: bash scripts/screenshot.sh [OUT.png]   (default docs/window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/window.png}")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target quorvane quorvane_window >/dev/null
program=${TMPDIR:-/tmp}/Quorvane
if [ -e "$program" ]; then
    echo "$program is in the way: remove it first" >&2
    exit 1
fi

here=$(pwd)/tests/gui
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-shot-XXXXXX")
app=""
# shellcheck source=tests/gui/x-session.sh
source "$here/x-session.sh"
trap 'cleanup; rm -rf "$program"' EXIT
mkdir "$program"
cp -r build/quorvane build/quorvane-window.so build/dbBlank.mdb build/HAND-M.CUR build/drag.ico build/Samples "$program"

"$program/quorvane" "$program"/Samples/* >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" space
close_box "$window"
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "wrote $out"
