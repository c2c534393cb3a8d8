#!/usr/bin/env bash
# Makes the README's picture of the window: the sample files counted, under a private
# X server. usage: bash scripts/screenshot.sh [OUT.png]   (default docs/window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/window.png}")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target quorvane >/dev/null

here=$(pwd)/tests/gui
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-shot-XXXXXX")
app=""
# shellcheck source=tests/gui/x-session.sh
source "$here/x-session.sh"

build/quorvane build/Samples/* >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" space
close_box "$window"
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "wrote $out"
