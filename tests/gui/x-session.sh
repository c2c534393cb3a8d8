# Shared by the scripts that drive the real window: a private X server and settings,
# and ways to wait for windows and to type into them. Source it after setting `work`
# (a private folder) and `app` (the pid of a program to end on exit, or empty).

x_session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Xvfb picks a free display itself and says which. Without -noreset it resets when its
# last client leaves and refuses connections meanwhile, so a program started just after
# another one ended would sometimes abort with "could not connect to display".
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -s "$work/app.log" ]; then
        echo "-- the program's last output:" >&2
        tail -n 20 "$work/app.log" >&2
    fi
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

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
# closed box hands the focus back. Each try is bounded: a window that vanished fails
# the test instead of hanging it.
keys() { # WINDOW KEY...
    local window=$1
    shift
    for _ in $(seq 100); do
        timeout 1 xdotool windowfocus --sync "$window" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        sleep 0.1
    done
    sleep 0.2
    xdotool key --delay 50 "$@"
}

# Waits for the message box that opens over WINDOW and closes it with its default button.
close_box() { # WINDOW
    wait_windows Quorvane 2 >/dev/null
    local box
    box=$(xdotool search --onlyvisible --name '^Quorvane$' | grep -v "^$1\$" | head -n 1)
    keys "$box" Return
    wait_windows Quorvane 1 >/dev/null
}

# Names OUT in the "Save List" dialog that a save opened over WINDOW, and closes the
# "Done." box that follows.
save_as() { # WINDOW OUT
    local dialog
    dialog=$(wait_windows 'Save List' 1)
    timeout 5 xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$2"
    xdotool key Return
    close_box "$1"
}

# Counts in WINDOW of the program `app`, whose focus is on "Start Counting Frequency";
# saves the results to OUT, closes the window and returns the program's exit status.
count_save_close() { # WINDOW OUT
    local window=$1 out=$2
    keys "$window" space          # "Start Counting Frequency"
    close_box "$window"           # "Done."
    keys "$window" Tab Tab space  # the results list, then "Save Results As Text File"
    save_as "$window" "$out"
    /usr/bin/python3 "$x_session_dir/close-window.py" "$window"
    # A box left open by a step that went wrong keeps the program alive: end it then.
    local status=0
    if timeout 30 tail -s 0.05 --pid="$app" -f /dev/null; then
        wait "$app" || status=$?
    else
        kill "$app"
        wait "$app" || true
        status=1
    fi
    app=""
    return "$status"
}
