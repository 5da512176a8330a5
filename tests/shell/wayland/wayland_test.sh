#!/bin/sh
# The game under a Wayland compositor: weston's headless backend on a private
# socket and runtime folder, the settings stored maximised over a colour, and
# the AT-SPI client in wayland_client.py driving it in a session bus of its own.
# Argument: the program. Exits 77 (skipped) when weston is not installed.
set -eu

if ! command -v weston >/dev/null 2>&1; then
    echo "wayland test: skipped, no weston"
    exit 77
fi
program=$(readlink -f "$1")
client="$(cd "$(dirname "$0")" && pwd)/wayland_client.py"
work=$(mktemp -d)
compositor=""
cleanup() {
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run" "$work/user"
export XDG_RUNTIME_DIR="$work/run" TANZURI_USER_DIR="$work/user" TANZURI_MACHINE_DIR="$work/machine"
export WAYLAND_DISPLAY="tanzuri-test-$$" LANG=C.UTF-8
unset DISPLAY QT_QPA_PLATFORM

# Maximised over RGB(0x20, 0x60, 0xA0), silent; the client looks for that colour.
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Orbisk\Tanzuri]' \
    '"Version"=dword:00000232' '"Size"=dword:00000003' '"PosX"=dword:00000064' '"PosY"=dword:00000064' \
    '"PosW"=dword:00000320' '"PosH"=dword:00000258' '"BitmapBackground"="No"' '"BackgroundColor"=dword:00a06020' \
    '"Sound"="No"' '"FullScreen"="No"' >"$work/user/user.reg"

# --debug lets weston-screenshooter read the screen.
weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
compositor=$!
tries=200
while [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$compositor" 2>/dev/null; then
        echo "wayland test: weston did not start: $(cat "$work/weston.log")" >&2
        exit 1
    fi
    sleep 0.1
done

cd "$work"  # where the screenshots go
if dbus-run-session -- /usr/bin/python3 "$client" "$program"; then
    echo "wayland test: passed"
else
    echo "wayland test: failed" >&2
    exit 1
fi
