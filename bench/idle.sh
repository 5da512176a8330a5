#!/bin/sh
# Idle cost beside a peer: each program alone on its own Xvfb screen of
# 1920x1080, its window sized to the screen, then over SECONDS of nothing
# happening the CPU seconds of the program and of its X server, and the
# context switches of the program's main thread (its wake-ups). Runs are
# interleaved. Needs Xvfb and xdotool.
#   bench/idle.sh build/shell/velmora-tanzuri [SECONDS] [ROUNDS]
# GNOME Mahjongg (Debian's gnome-mahjongg) is the peer when it is installed.
set -eu
PATH=$PATH:/usr/games
GAME=$1
SECONDS_IDLE=${2:-30}
ROUNDS=${3:-1}
TICK=$(getconf CLK_TCK)
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }  # the main thread

measure() {  # name display command...
    name=$1; display=$2; shift 2
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xserver=$!
    mkdir -p "$SCRATCH/run$display"
    chmod 700 "$SCRATCH/run$display"
    sleep 1
    HOME="$SCRATCH/home" XDG_RUNTIME_DIR="$SCRATCH/run$display" TANZURI_USER_DIR="$SCRATCH/user$display" \
        TANZURI_MACHINE_DIR="$SCRATCH/machine$display" DISPLAY=":$display" "$@" >/dev/null 2>&1 &
    program=$!
    sleep 4
    # Each program is alone on its screen, so its visible named windows are its own.
    for window in $(DISPLAY=":$display" xdotool search --onlyvisible --name . 2>/dev/null); do
        DISPLAY=":$display" xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080 2>/dev/null || true
    done
    sleep 3
    size=$(DISPLAY=":$display" xdotool search --onlyvisible --name . getwindowgeometry %@ 2>/dev/null |
        awk '/Geometry/ { print $2 }' | sort | tail -1)
    p0=$(cpu_ticks "$program"); x0=$(cpu_ticks "$xserver"); s0=$(switches "$program")
    sleep "$SECONDS_IDLE"
    p1=$(cpu_ticks "$program"); x1=$(cpu_ticks "$xserver"); s1=$(switches "$program")
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
    awk -v n="$name ${size:-?}" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v t="$TICK" -v d="$SECONDS_IDLE" \
        'BEGIN { printf "%-26s program %.2f s  X server %.2f s  together %.2f s  wake-ups %.1f/s\n",
                 n, p / t, x / t, (p + x) / t, s / d }'
}

mkdir -p "$SCRATCH/home"
round=1
while [ "$round" -le "$ROUNDS" ]; do
    measure "velmora-tanzuri" 91 "$GAME"
    if command -v gnome-mahjongg >/dev/null; then measure "gnome-mahjongg" 92 gnome-mahjongg; fi
    round=$((round + 1))
done
