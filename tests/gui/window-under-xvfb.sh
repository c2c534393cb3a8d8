#!/usr/bin/env bash
# The real program in a real X server, driven by keys as a user would: "Start Counting
# Frequency" fills the results with exactly what `quorvane count` gives, in both methods
# (checked through "Save Results As Text File"), also for a name that is not UTF-8 and a
# folder given on the window's command line, and closing the window during a run ends
# the program with status 0, whatever the run reads, after which a new start counts normally.
# Then the keyboard and the mouse beyond the designed controls: F5 and Ctrl+S, a header
# click and a saved file in that order, the find bar's minimum count and a saved file of
# only the rows shown, a larger window whose last column takes the room and comes back
# at that size, and Stop (Esc) during a long database-method count, which says how soon
# the program was quiet after it.
#
# usage: window-under-xvfb.sh QUORVANE
set -euo pipefail

quorvane=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-gui-XXXXXX")
app=""
# shellcheck source=tests/gui/x-session.sh
source "$here/x-session.sh"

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

# Starts the window on FILES, counts, saves the results to OUT and closes the window.
count_and_save() { # OUT FILE...
    local out=$1
    shift
    "$quorvane" "$@" >"$work/app.log" 2>&1 &
    app=$!
    count_save_close "$(wait_windows Quorvane 1)" "$out"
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

echo "-- a name that is not UTF-8 and a folder, given on the window's command line"
named=$(printf '%s/caf\351.txt' "$work")
printf 'one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\n' >"$named"
mkdir "$work/folder"
cp "$named" "$work/folder/"
printf 'sixteen\n' >"$work/folder/b.txt"
check "the window ends with status 0" count_and_save "$work/window-names.txt" "$named" "$work/folder"
"$quorvane" count --method text -o "$work/cli-names.txt" "$named" "$work/folder"
check "the window counts them as the command line does" cmp "$work/window-names.txt" "$work/cli-names.txt"
check "all 31 words are counted" grep -q '^Results (Total Word Count: 31)' "$work/window-names.txt"

echo "-- copying the results, read back by another program"
printf '[General]\nOption5=True\nOption6=False\n' >"$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
printf 'kiwi apple kiwi kiwi apple kiwi kiwi\nkiwi kiwi apple kiwi kiwi kiwi kiwi kiwi\n' >"$work/fruit.txt"
"$quorvane" "$work/fruit.txt" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" space
close_box "$window"
keys "$window" Tab Tab Tab Tab space  # "Copy Results To Clipboard"
close_box "$window"
printf '3 \tapple\r\n12\tkiwi\r\n' >"$work/expected-clipboard"
xclip -o -selection clipboard >"$work/clipboard"
check "the clipboard holds the aligned rows" cmp "$work/clipboard" "$work/expected-clipboard"
/usr/bin/python3 "$here/close-window.py" "$window"
wait "$app"
app=""

# Starts the window on FILE, starts a count, closes the window a second later and
# checks that the program ends with status 0.
close_during_count() { # WHAT FILE
    "$quorvane" "$2" >"$work/app.log" 2>&1 &
    app=$!
    local window
    window=$(wait_windows Quorvane 1)
    keys "$window" space
    sleep 1
    local start status=0
    start=$(date +%s%N)
    /usr/bin/python3 "$here/close-window.py" "$window"
    if timeout 30 tail -s 0.05 --pid="$app" -f /dev/null; then
        wait "$app" || status=$?
    else
        status=timeout
        kill "$app"
    fi
    app=""
    echo "   the program ended $(( ($(date +%s%N) - start) / 1000000 )) ms after the close, with status $status"
    check "closing while counting $1 ends the program with status 0" test "$status" = 0
}

echo "-- closing the window during a database-method run"
rm "$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
# Twelve million words: the count is still storing them when the close comes.
python3 -c "
import sys
line = ' '.join('word%d' % i for i in range(7000)) + '\\n'
with open(sys.argv[1], 'w') as out:
    for _ in range(1700):
        out.write(line)
" "$work/big.txt"
close_during_count "a large file" "$work/big.txt"
echo "-- closing the window while a count waits for a FIFO's writer, or reads a stream without end"
mkfifo "$work/fifo"
close_during_count "a FIFO without a writer" "$work/fifo"
close_during_count /dev/zero /dev/zero
check "a new start counts normally" count_and_save "$work/after.txt" "$work/a.txt"
"$quorvane" count --method db -o "$work/cli-after.txt" "$work/a.txt"
check "the count after the interrupted run is right" cmp "$work/after.txt" "$work/cli-after.txt"

# Saves the results of WINDOW to OUT with Ctrl+S and closes the "Done." box.
save_with_keys() { # WINDOW OUT
    keys "$1" ctrl+s
    save_as "$1" "$2"
}
# The rows of an aligned results file sorted by their first cell (plain ASCII words,
# whose list order is their byte order), or by their second as a number, largest
# first; with MIN, only rows counted at least that often.
sorted_rows() { # FILE word|count-down [MIN]
    python3 - "$@" <<'PY'
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
head, rows = lines[0], [l for l in lines[1:] if l]
count = lambda l: int(l.split(b'\t')[1])
rows = [r for r in rows if len(sys.argv) < 4 or count(r) >= int(sys.argv[3])]
rows.sort(key=(lambda l: l.split(b'\t')[0]) if sys.argv[2] == 'word' else (lambda l: -count(l)))
sys.stdout.buffer.write(b'\r\n'.join([head] + rows + [b'']))
PY
}
# The header's row, and the first column's left edge, in a window at the designed
# place of its controls (96 dots per inch, as Xvfb has it).
header_y=70
results_left=536

echo "-- the keyboard, a header click and the find bar"
rm -f "$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
printf 'kiwi apple kiwi kiwi apple kiwi kiwi\nkiwi kiwi apple kiwi kiwi fig kiwi kiwi date date\n' >"$work/fruit.txt"
"$quorvane" count --method db -o "$work/cli-fruit.txt" "$work/fruit.txt"
"$quorvane" "$work/fruit.txt" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" F5
close_box "$window"
save_with_keys "$window" "$work/counted.txt"
check "F5 counts and Ctrl+S saves what the command line gives" cmp "$work/counted.txt" "$work/cli-fruit.txt"
xdotool mousemove --window "$window" $((results_left + 20)) "$header_y" click 1
save_with_keys "$window" "$work/by-word.txt"
sorted_rows "$work/cli-fruit.txt" word >"$work/expected-by-word.txt"
check "a click on the words' header saves the rows in word order" cmp "$work/by-word.txt" "$work/expected-by-word.txt"
keys "$window" ctrl+f Tab 3
sleep 1  # the bar filters once typing pauses
save_with_keys "$window" "$work/found.txt"
sorted_rows "$work/cli-fruit.txt" word 3 >"$work/expected-found.txt"
check "with a minimum count of 3 only the rows shown are saved" cmp "$work/found.txt" "$work/expected-found.txt"
check "the run's total stays in the caption" grep -q '^Results - Word Count: 17' "$work/found.txt"
keys "$window" Escape
save_with_keys "$window" "$work/all-again.txt"
check "Esc closes the find bar and every row is saved again" cmp "$work/all-again.txt" "$work/by-word.txt"

echo "-- a larger window: the last column takes the room, and the size comes back"
xdotool windowsize --sync "$window" 1400 900
sleep 0.5
# Two clicks near the list's right edge reach the count column only if it fills the list.
for _ in 1 2; do
    xdotool mousemove --window "$window" $((1400 - 40)) "$header_y" click 1
    sleep 0.5
done
save_with_keys "$window" "$work/by-count.txt"
sorted_rows "$work/cli-fruit.txt" count-down >"$work/expected-by-count.txt"
check "the last column reaches the right edge of a larger window" cmp "$work/by-count.txt" "$work/expected-by-count.txt"
/usr/bin/python3 "$here/close-window.py" "$window"
wait "$app"
"$quorvane" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
sleep 0.5
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
check "the window comes back at 1400x900 (was $size)" test "$size" = 1400x900
/usr/bin/python3 "$here/close-window.py" "$window"
wait "$app"
app=""

echo "-- Stop during a long database-method count"
rm -f "$XDG_CONFIG_HOME/Halvenmoor/Quorvane.conf"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
"$quorvane" "$work/big.txt" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_windows Quorvane 1)
keys "$window" F5
sleep 2
start=$(date +%s%N)
xdotool key Escape
# Stopped once the program stops using the processor for a fifth of a second.
last=$(cpu_ticks "$app")
while sleep 0.2; now=$(cpu_ticks "$app"); [ "$now" != "$last" ]; do last=$now; done
quiet=$(( ($(date +%s%N) - start) / 1000000 ))
# A measurement, not a check: on a busy machine it is as slow as the machine.
echo "   the program used no processor time from $((quiet - 200)) to $quiet ms after Esc"
check "the program stays open after Stop" kill -0 "$app"
keys "$window" alt+e l    # Edit > Clear List
keys "$window" ctrl+o
dialog=$(wait_windows 'Add File\(s\) - Hold Ctrl to select multiple files' 1)
timeout 5 xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 "$work/a.txt"
xdotool key Return
wait_windows Quorvane 1 >/dev/null
keys "$window" F5
close_box "$window"
save_with_keys "$window" "$work/after-stop.txt"
"$quorvane" count --method db -o "$work/cli-after-stop.txt" "$work/a.txt"
check "the count after Stop equals the command line's" cmp "$work/after-stop.txt" "$work/cli-after-stop.txt"
/usr/bin/python3 "$here/close-window.py" "$window"
wait "$app"
app=""

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
