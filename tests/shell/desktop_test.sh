#!/bin/sh
# The game's window as a player's desktop shows it: on a virtual X screen under
# the openbox window manager, its title, window class, icon and first-start
# size, maximised from the title bar over the whole screen, and a second start
# that brings the minimised window forward.
# Argument: the program.
# Exits 77 (skipped) when the X tools are not installed.
set -eu

for tool in xvfb-run xauth openbox xprop xwininfo xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "desktop test: skipped, no $tool"
        exit 77
    fi
done
if [ -z "${TANZURI_DESKTOP_TEST_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" env TANZURI_DESKTOP_TEST_DISPLAY=1 sh "$0" "$@"
fi

program=$(readlink -f "$1")
work=$(mktemp -d)
wm=""
game=""
cleanup() {
    for pid in $game $wm; do kill "$pid" 2>/dev/null || true; done
    # Ended as by Exit, the game writes its settings: its folder goes after it.
    for pid in $game $wm; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "desktop test: $*" >&2
    exit 1
}
. "$(dirname "$0")/within.sh"

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" TANZURI_USER_DIR="$work/user" TANZURI_MACHINE_DIR="$work/machine"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
window_id() { xdotool search --name '^Velmora Tanzuri Solitaire$' | head -n 1; }
window_shown() { [ -n "$(window_id)" ]; }
managed() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$id")"; }
framed() { xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '='; }
in_state() { xprop -id "$id" WM_STATE | grep -q "window state: $1"; }

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
within wm_running || fail "openbox did not start"

# Started under another file name: the class must still name the desktop entry.
ln -s "$program" "$work/renamed-game"
"$work/renamed-game" >"$work/game.log" 2>&1 &
game=$!
within window_shown || fail "no window appeared: $(cat "$work/game.log")"
# The first window of that title may be one Qt makes again while the program
# starts (a slow, sanitized start shows it): the one that counts is managed.
managed_window() {
    id=$(window_id)
    [ -n "$id" ] && managed
}
within managed_window || fail "the window manager does not manage the window"
within framed || fail "the window manager gave the window no frame"

name=$(xprop -id "$id" -notype _NET_WM_NAME)
[ "$name" = '_NET_WM_NAME = "Velmora Tanzuri Solitaire"' ] || fail "title: $name"
class=$(xprop -id "$id" -notype WM_CLASS)
case $class in
    *', "velmora-tanzuri"') ;;
    *) fail "class: $class" ;;
esac

# A first start: about two thirds of the 1280 x 800 screen, which has no panels here, centred.
read -r cx cy width height <<EOF
$(xwininfo -id "$id" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { printf "%d %d %d %d", x + w / 2, y + h / 2, w, h }')
EOF
between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
if ! between "$cx" 600 680 || ! between "$cy" 360 440 || ! between "$width" 800 880 ||
    ! between "$height" 460 560; then
    fail "first window: centre $cx,$cy, size $width x $height"
fi

# _NET_WM_ICON: images one after another, each its width, its height and
# width x height ARGB pixels. Every image must be whole and not all clear.
icons=$(xprop -id "$id" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr ',' '\n' | awk '
    BEGIN { n = 0; at = 0 }
    { v[n++] = $1 }
    END {
        while (at < n) {
            w = v[at]; h = v[at + 1]; at += 2
            if (w < 16 || h < 16 || at + w * h > n) { print "broken"; exit }
            seen = 0
            for (i = 0; i < w * h; i++) if (v[at + i] >= 16777216) seen = 1
            printf "%s%dx%d%s", sep, w, h, seen ? "" : "(clear)"; sep = " "
            at += w * h
        }
        print ""
    }')
case $icons in
    *broken* | *clear* | "") fail "icon: ${icons:-none}" ;;
esac
case " $icons " in
    *" 32x32 "*) ;;
    *) fail "no 32-pixel icon among: $icons" ;;
esac

# Maximised from its title bar, as a player does it: the frame covers the
# whole screen, with no size limit of the window's keeping it short.
extents() { xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
geometry() {
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# The frame's sides and the window's place and size, into left ... h.
measure() {
    read -r left right top bottom <<EOF
$(extents)
EOF
    read -r x y w h <<EOF
$(geometry)
EOF
}
covers_screen() {
    measure
    [ $((x - left)) -le 0 ] && [ $((y - top)) -le 0 ] && [ $((x + w + right)) -ge 1280 ] &&
        [ $((y + h + bottom)) -ge 800 ]
}
maximised() { xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
restored() { ! maximised; }
measure
xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
within maximised || fail "a double click on the title bar did not maximise the window"
within covers_screen || fail "maximised, the frame does not cover the 1280 x 800 screen: $(geometry) in $(extents)"
xdotool mousemove 640 $((top / 2)) click --repeat 2 --delay 100 1
within restored || fail "a double click on the title bar did not restore the maximised window"

# A second start brings the minimised first copy back and exits 0.
xdotool windowminimize "$id"
within in_state Iconic || fail "the window could not be minimised"
"$program" >"$work/second.log" 2>&1 || fail "the second start exited $?: $(cat "$work/second.log")"
within in_state Normal || fail "the second start left the window minimised"
kill -0 "$game" 2>/dev/null || fail "the first copy is gone"
echo "desktop test: passed ($icons)"
