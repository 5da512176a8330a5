# Sourced by the window tests: `within CHECK...` runs the check every tenth
# of a second for up to 20 s (a busy machine starts an X server, a window
# manager or the game slowly) and is false when it never holds.
within() {
    tries=200
    while [ "$tries" -gt 0 ]; do
        if "$@" >/dev/null 2>&1; then return 0; fi
        tries=$((tries - 1))
        sleep 0.1
    done
    return 1
}
