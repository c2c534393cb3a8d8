#!/usr/bin/env bash
# The real program in a real X server, driven by keys as a user would: "Start Counting
# Frequency" fills the results with exactly what `quorvane count` gives, in both methods
# (checked through "Save Results As Text File"), also for a name that is not UTF-8 and a
# folder given on the window's command line, and closing the window during a run ends
# the program with status 0, whatever the run reads, after which a new start counts normally.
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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
