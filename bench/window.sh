#!/usr/bin/env bash
# Times the window showing and scrolling the per-file count of the 2,000-file corpus
# (about 1.76 million rows). Usage: bash bench/window.sh [CORPUS_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CORPUS=${1:-/tmp/quorvane-corpus}
[ -d "$CORPUS/kjv_x10_dir" ] || bash "$ROOT/bench/make-corpus.sh" "$CORPUS" >/dev/null
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
log=$(mktemp)
cmake --build "$ROOT/build" --target results_view_bench >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "Window benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck source=bench/display.sh
source "$ROOT/bench/display.sh"
run_on_display "$ROOT/build/results_view_bench" "$CORPUS"/kjv_x10_dir/*.txt
