# shellcheck shell=bash
# For the window benchmarks. Sourced, not run.

# run_on_display COMMAND...: runs COMMAND on a private X server when Xvfb is at hand,
# so painting is what a user's screen costs; offscreen otherwise.
run_on_display() {
    if ! command -v Xvfb >/dev/null; then
        QT_QPA_PLATFORM=offscreen "$@"
        return
    fi
    local runtime xvfb status=0
    runtime=$(mktemp -d)
    Xvfb :97 -screen 0 1600x1000x24 -noreset >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=:97 XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill "$xvfb" 2>/dev/null
    rm -rf "$runtime"
    return "$status"
}
