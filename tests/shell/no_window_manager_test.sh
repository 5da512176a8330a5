#!/bin/sh
# The game's window on a bare X screen, with no window manager to make it
# active: its shortcuts work from the start (Alt+X ends the game, with its
# settings written) and after a box has come and gone (F1, then Enter).
# Argument: the program. Exits 77 (skipped) when the X tools are not installed.
set -eu

for tool in xvfb-run xauth xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "no window manager test: skipped, no $tool"
        exit 77
    fi
done
if [ -z "${TANZURI_BARE_X_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" env TANZURI_BARE_X_DISPLAY=1 sh "$0" "$@"
fi

program=$(readlink -f "$1")
work=$(mktemp -d)
game=""
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    # Ended as by Exit, the game writes its settings: its folder goes after it.
    [ -z "$game" ] || wait "$game" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "no window manager test: $*" >&2
    exit 1
}
. "$(dirname "$0")/within.sh"

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" TANZURI_USER_DIR="$work/user" TANZURI_MACHINE_DIR="$work/machine"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
shown() { [ -n "$(named "$1")" ]; }
gone() { ! kill -0 "$game" 2>/dev/null; }

"$program" >"$work/game.log" 2>&1 &
game=$!
within shown 'Velmora Tanzuri Solitaire' || fail "no window appeared: $(cat "$work/game.log")"
sleep 1  # the first deal painted and the window made active

xdotool key F1
within shown 'О программе' || fail "F1 did not open the About box"
xdotool key Return
within sh -c "! xdotool search --onlyvisible --name '^О программе\$' | grep -q ." || fail "Enter did not close the About box"

xdotool key alt+x
within gone || fail "Alt+X did not end the game"
wait "$game" || fail "the game ended with status $?: $(cat "$work/game.log")"
game=""
grep -q '"PosW"' "$work/user/user.reg" || fail "the settings were not written"
echo "no window manager test: passed"
