#!/bin/sh
# The screen-reader test on a virtual X screen with its own session bus.
# Exits 77 (skipped) when the AT-SPI stack or the X tools are missing.
program="$1"
client="$(dirname "$0")/screen_reader_client.py"
for tool in xvfb-run dbus-run-session xdotool xwd /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: no pyatspi"; exit 77; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TANZURI_USER_DIR="$scratch/user" TANZURI_MACHINE_DIR="$scratch/machine" XDG_RUNTIME_DIR="$scratch"
# A plain colour behind the heap, so a paused board is that colour alone.
mkdir "$scratch/user"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Orbisk\Tanzuri]' \
    '"Version"=dword:00000232' '"BitmapBackground"="No"' '"BackgroundColor"=dword:00406020' >"$scratch/user/user.reg"
export LANG=C.UTF-8
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- /usr/bin/python3 "$client" "$program"
