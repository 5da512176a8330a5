#!/bin/sh
# The start beside a floor measured in the same run: the game's first-paint
# (process start to its first painted board) and a trivial Qt Widgets window
# (process start to its first paint), run alternately RUNS times on one Xvfb
# screen of 1920 x 1080 without a window manager, the game from settings
# stored once (a 1280 x 720 window over a colour, the built-in tiles, no
# sound), as a player's earlier run leaves them. Prints the
# medians of time and peak memory (/usr/bin/time's %M) and their ratios.
# Needs Xvfb and GNU time.
#   sh bench/start.sh [BUILD_DIR] [RUNS]
set -eu
BUILD=${1:-build}
RUNS=${2:-15}
SCRATCH=$(mktemp -d)
xserver=""
cleanup() {
    [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

mkdir -m 700 "$SCRATCH/run"
mkdir "$SCRATCH/user"
export XDG_RUNTIME_DIR="$SCRATCH/run" TANZURI_USER_DIR="$SCRATCH/user" TANZURI_MACHINE_DIR="$SCRATCH/machine"
export HOME="$SCRATCH" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Orbisk\Tanzuri]' \
    '"Version"=dword:00000232' '"Size"=dword:00000001' '"PosX"=dword:00000140' '"PosY"=dword:000000b4' \
    '"PosW"=dword:00000500' '"PosH"=dword:000002d0' '"BitmapBackground"="No"' '"BackgroundColor"=dword:00a06020' \
    '"Sound"="No"' '"Tileset"="*DEFAULT*"' >"$SCRATCH/user/user.reg"

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
export DISPLAY=":$display"
tries=100
until [ -e "/tmp/.X11-unix/X$display" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "start bench: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done

# name, then the command: appends its milliseconds and peak kilobytes.
measure() {
    name=$1
    shift
    /usr/bin/time -f %M -o "$SCRATCH/kb" "$@" >"$SCRATCH/out" 2>/dev/null
    sed -n 's/.*: \([0-9.]*\) ms after process start/\1/p' "$SCRATCH/out" >>"$SCRATCH/$name.ms"
    tail -n 1 "$SCRATCH/kb" >>"$SCRATCH/$name.kb"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure game "$BUILD/bench/first-paint"  # a first run warms the caches for both
: >"$SCRATCH/game.ms"
: >"$SCRATCH/game.kb"
run=1
while [ "$run" -le "$RUNS" ]; do
    measure trivial "$BUILD/bench/trivial-window" 1280 720
    measure game "$BUILD/bench/first-paint"
    run=$((run + 1))
done
for name in trivial game; do
    [ "$(wc -l <"$SCRATCH/$name.ms")" -eq "$RUNS" ] || { echo "start bench: $name did not paint every run" >&2; exit 1; }
done

awk -v runs="$RUNS" -v tms="$(median "$SCRATCH/trivial.ms")" -v tkb="$(median "$SCRATCH/trivial.kb")" \
    -v gms="$(median "$SCRATCH/game.ms")" -v gkb="$(median "$SCRATCH/game.kb")" 'BEGIN {
    printf "start to painted, medians of %d alternate runs, Xvfb 1920x1080\n", runs
    printf "  %-28s %8.1f ms  %7.1f MB peak\n", "trivial Qt window", tms, tkb / 1024
    printf "  %-28s %8.1f ms  %7.1f MB peak\n", "game, first painted board", gms, gkb / 1024
    printf "  %-28s %8.2fx     %+7.1f MB   (target: at most 1.50x and +12.0 MB)\n", "game against trivial",
           gms / tms, (gkb - tkb) / 1024
}'
