#!/usr/bin/env bash
# Times the export of one million result rows to a file in each format (export_bench,
# counting left out), each format in a process of its own, and judges the bars: TSV,
# CSV and JSON under 1 s each, xlsx under 3 s, and the export's own peak memory at
# most the file's size.
#
#   bash bench/export.sh [ROWS] [--share]
#
# Builds build/bench/export_bench in Release when needed. Exit status: 0 when every bar
# was met, 1 when one was not.
set -euo pipefail
export LC_ALL=C

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$HERE")
BUILD=$ROOT/build
if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" --target export_bench >/dev/null

W=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-export-bench.XXXXXX")
trap 'rm -rf "$W"' EXIT

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
failed=0
for format in text tsv csv json xlsx; do
    limit=1
    [ "$format" = xlsx ] && limit=3
    line=$("$BUILD/bench/export_bench" "$format" "$W/out.$format" "$@")
    echo "$line"
    read -r seconds size memory < <(sed -E 's/.*: ([0-9.]+) s, file ([0-9.]+) MB, peak memory (-?[0-9.]+) MB.*/\1 \2 \3/' <<<"$line")
    if [ "$format" != text ] && awk -v s="$seconds" -v l="$limit" 'BEGIN { exit !(s >= l) }'; then
        echo "  bar not met: $format took $seconds s, the bar is $limit s"
        failed=1
    fi
    if awk -v m="$memory" -v f="$size" 'BEGIN { exit !(m > f) }'; then
        echo "  bar not met: $format raised the peak memory by $memory MB, more than the file's $size MB"
        failed=1
    fi
    rm -f "$W/out.$format"
done
exit "$failed"
