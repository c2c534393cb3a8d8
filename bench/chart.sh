#!/usr/bin/env bash
# Times the chart appearing after a count of a million rows (one count, and a count per
# file). Usage: bash bench/chart.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
log=$(mktemp)
cmake --build "$ROOT/build" --target chart_bench >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "Chart benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck source=bench/display.sh
source "$ROOT/bench/display.sh"
run_on_display "$ROOT/build/chart_bench"
