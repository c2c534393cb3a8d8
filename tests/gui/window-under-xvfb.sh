#!/usr/bin/env bash
# The real program in a real X server, driven by keys as a user would: "Start Counting
# Frequency" fills the results with exactly what `quorvane count` gives, in both methods
# (checked through "Save Results As Text File"), and closing the window during a run ends
# the program with status 0, after which a new start counts normally.
#
# usage: window-under-xvfb.sh QUORVANE
set -euo pipefail

quorvane=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-gui-XXXXXX")
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

passed=0
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}
check() { # NAME COMMAND...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else fail "$name"; fi
}

# Waits until COUNT windows named NAME show; prints the first one's id.
wait_windows() { # NAME COUNT
    for _ in $(seq 600); do
        local ids
        ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$2" ]; then
            printf '%s\n' "$ids" | head -n 1
            return 0
        fi
        sleep 0.1
    done
    echo "timed out waiting for $2 window(s) named '$1'" >&2
    return 1
}
# Gives WINDOW the keyboard and waits until it has it, so no key goes astray while a
# closed box hands the focus back.
keys() { # WINDOW KEY...
    local window=$1
    shift
    for _ in $(seq 100); do
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        sleep 0.1
    done
    sleep 0.2
    xdotool key --delay 50 "$@"
}

# Starts the window on FILES, counts, saves the results to OUT and closes the window.
count_and_save() { # OUT FILE...
    local out=$1
    shift
    "$quorvane" "$@" >"$work/app.log" 2>&1 &
    app=$!
    local window
    window=$(wait_windows Quorvane 1)
    keys "$window" space          # the focus starts on "Start Counting Frequency"
    local box
    wait_windows Quorvane 2 >/dev/null
    box=$(xdotool search --onlyvisible --name '^Quorvane$' | grep -v "^$window\$" | head -n 1)
    keys "$box" Return            # "Done."
    wait_windows Quorvane 1 >/dev/null
    keys "$window" Tab Tab space  # the results list, then "Save Results As Text File"
    local dialog
    dialog=$(wait_windows 'Save List' 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$out"
    xdotool key Return
    wait_windows Quorvane 2 >/dev/null
    box=$(xdotool search --onlyvisible --name '^Quorvane$' | grep -v "^$window\$" | head -n 1)
    keys "$box" Return
    wait_windows Quorvane 1 >/dev/null
    /usr/bin/python3 "$here/close-window.py" "$window"
    local status=0
    wait "$app" || status=$?
    app=""
    return "$status"
}

printf 'Pear apple pear, kiwi!\n\tApple pear über Über\n' >"$work/a.txt"
printf 'fig apple\r\nzebra ça éclair\n' >"$work/b.txt"

echo "-- first start: the database method, one count, count after words"
check "the window ends with status 0" count_and_save "$work/window-db.txt" "$work/a.txt" "$work/b.txt"
"$quorvane" count --method db -o "$work/cli-db.txt" "$work/a.txt" "$work/b.txt"
check "the window's rows and caption equal the command line's (db)" cmp "$work/window-db.txt" "$work/cli-db.txt"

echo "-- the text method, chosen in the settings"
mkdir -p "$XDG_CONFIG_HOME/Halvenmoor"
printf '[General]\nOption3=False\nOption4=True\n' >"$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
check "the window ends with status 0" count_and_save "$work/window-text.txt" "$work/a.txt" "$work/b.txt"
"$quorvane" count --method text -o "$work/cli-text.txt" "$work/a.txt" "$work/b.txt"
check "the window's rows and caption equal the command line's (text)" cmp "$work/window-text.txt" "$work/cli-text.txt"

echo "-- closing the window during a database-method run"
rm "$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
python3 -c "
import sys
words = ' '.join('word%d' % (i % 7000) for i in range(3000000))
open(sys.argv[1], 'w').write(words)
" "$work/big.txt"
"$quorvane" "$work/big.txt" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" space
sleep 1
start=$(date +%s%N)
/usr/bin/python3 "$here/close-window.py" "$window"
status=0
timeout 30 tail --pid="$app" -f /dev/null || status=$?
wait "$app" || status=$?
app=""
echo "   the program ended $(( ($(date +%s%N) - start) / 1000000 )) ms after the close, with status $status"
check "closing during a run ends the program with status 0" test "$status" -eq 0
check "a new start counts normally" count_and_save "$work/after.txt" "$work/a.txt"
"$quorvane" count --method db -o "$work/cli-after.txt" "$work/a.txt"
check "the count after the interrupted run is right" cmp "$work/after.txt" "$work/cli-after.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
