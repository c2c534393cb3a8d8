#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds no error or warning, and the
# program unpacked from it (dpkg -x, no build tree in sight) counts on the command line
# and in its window, with the samples and the database template from usr/share/quorvane.
#
# usage: check-package.sh PACKAGE.deb
set -euo pipefail

package=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-package-XXXXXX")
app=""
# shellcheck source=tests/gui/x-session.sh
source "$(dirname "$0")/../gui/x-session.sh"

passed=0
failed=0
check() { # NAME COMMAND...
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $name" >&2
        failed=$((failed + 1))
    fi
}

echo "-- lintian"
check "lintian reports no error or warning" lintian --fail-on error,warning "$package"

root=$work/root
dpkg -x "$package" "$root"
quorvane=$root/usr/bin/quorvane
data=$root/usr/share/quorvane
no_missing_libraries() { ! ldd "$quorvane" "$root/usr/lib/quorvane/quorvane-window.so" | grep 'not found'; }
check "every library the program and its window need is found" no_missing_libraries
check "the program tells the package's version" \
    test "$("$quorvane" --version)" = "quorvane $(dpkg-deb -f "$package" Version)"

echo "-- the unpacked program counts the installed samples"
"$quorvane" count --method text "$data/Samples" >"$work/count-text.txt"
check "the database method prepares the word database from the installed template" \
    "$quorvane" count --method db -o "$work/count-db.txt" "$data/Samples"
check "the database was made" test -s "$XDG_DATA_HOME/Halvenmoor/Quorvane/dbData.mdb"
# The methods' captions differ in wording only.
same_rows() { cmp <(tail -n +2 "$1") <(tail -n +2 "$2") && [ "$(head -n 1 "$1" | tr -cd 0-9)" = "$(head -n 1 "$2" | tr -cd 0-9)" ]; }
check "both methods give the same rows and total" same_rows "$work/count-text.txt" "$work/count-db.txt"
check "the table has rows" test "$(wc -l <"$work/count-text.txt")" -gt 10

echo "-- the unpacked window loads the installed samples and counts them"
rm -r "$XDG_DATA_HOME"
"$quorvane" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
# From "Start Counting Frequency" back past the options to "Load Sample/Example Files";
# its question (open the samples' folder?) is answered No, and forward again.
to_start=(Tab Tab Tab Tab Tab Tab Tab)
keys "$window" "${to_start[@]/#/shift+}" space
wait_windows Quorvane 2 >/dev/null
keys "$(xdotool search --onlyvisible --name '^Quorvane$' | grep -vx "$window" | head -n 1)" Escape
wait_windows Quorvane 1 >/dev/null
keys "$window" "${to_start[@]}"
check "the window ends with status 0" count_save_close "$window" "$work/window.txt"
# The first start counts with the database method; the samples are all the files.
check "the window's results equal the command line's" cmp "$work/window.txt" "$work/count-db.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
