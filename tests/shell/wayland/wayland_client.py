"""The game on weston's headless backend, driven over AT-SPI since that
backend has no seat to type or click with: the board must be on the
compositor's screen, maximised and full screen on and off must keep the
program alive, and Exit must end it cleanly. Run by wayland_test.sh inside a
session bus, with WAYLAND_DISPLAY naming the compositor started with
--debug for its screenshooter; the program's path is the one argument."""
import glob
import os
import struct
import subprocess
import sys
import time
import zlib

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
SCREEN = (1920, 1080)
BACKGROUND = (0x20, 0x60, 0xA0)  # the stored colour, as wayland_test.sh stores it

failures = []


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)


def within(seconds, find):
    """What find() returns once it is something, or None after the seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump(0.1)
    return None


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))


def game_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "velmora-tanzuri":
            return app
    return None


def find(role, name, root=None):
    """The first node of the role whose name starts with the text (menu items carry their keys)."""
    root = root or game_app()
    if root is None:
        return None
    for node in nodes(root):
        if node.getRole() == role and node.name.startswith(name):
            return node
    return None


def press(node, action):
    acts = node.queryAction()
    for i in range(acts.nActions):
        if acts.getName(i) == action:
            return acts.doAction(i)
    raise AssertionError("%s %r has no %s" % (node.getRoleName(), node.name, action))


def press_opening_dialog(node, action):
    """Presses what opens a modal dialog. Qt answers a menu item's press once
    the command it ran has returned, which is when that dialog has closed, so
    the reader goes on without the answer, as it does after its timeout."""
    try:
        press(node, action)
    except GLib.GError as error:
        if "Did not receive a reply" not in str(error):
            raise


def main_window_size():
    """The main window's inside as Qt tells it; Wayland gives no position, only the size."""
    app = game_app()
    frame = app and next((n for n in (app.getChildAtIndex(i) for i in range(app.childCount))
                          if n is not None and n.name == "Velmora Tanzuri Solitaire"), None)
    if frame is None:
        return None
    extents = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.width, extents.height


def read_png(path):
    """Width, height and rows of RGBA (or RGB) bytes of a PNG as weston writes it: 8 bits, no interlace."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, packed, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or colour not in (2, 6):
                raise ValueError("a PNG of a kind weston does not write")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def screenshot():
    """The compositor's whole screen; weston-screenshooter names its file by the time."""
    for old in glob.glob("wayland-screenshot-*.png"):
        os.remove(old)
    for _ in range(3):  # a shot asked for while weston is between frames can hang
        try:
            subprocess.run(["weston-screenshooter"], check=True, timeout=10)
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
            continue
        shots = glob.glob("wayland-screenshot-*.png")
        if shots:
            return read_png(shots[0])
    return None


def background_pixels(shot):
    """How many pixels on the screen show the board's background, opaque."""
    _, _, channels, rows = shot
    wanted = BACKGROUND + ((0xFF,) if channels == 4 else ())
    return sum(pixel == wanted for row in rows for pixel in zip(*(row[c::channels] for c in range(channels))))


def expect_board_painted(when):
    shot = screenshot()
    if shot is None:
        failures.append("%s: weston took no screenshot" % when)
        return
    seen = background_pixels(shot)
    print("%s: %d background pixels" % (when, seen))
    # The board's background shows round and between the tiles: far more than a tenth of the screen.
    if seen < SCREEN[0] * SCREEN[1] // 10:
        failures.append("%s: the board is not on the screen (%d pixels of its background)" % (when, seen))


def set_full_screen(on, game):
    press_opening_dialog(find(pyatspi.ROLE_MENU_ITEM, "Настройки..."), "Press")
    box = within(10, lambda: find(pyatspi.ROLE_CHECK_BOX, "Полноэкранный режим"))
    if box is None:
        failures.append("the setup dialog did not open")
        return False
    if box.getState().contains(pyatspi.STATE_CHECKED) != on:
        press(box, "Toggle")
    ok = find(pyatspi.ROLE_PUSH_BUTTON, "Ok")
    if ok is None:
        failures.append("the setup dialog has no Ok button")
        return False
    press(ok, "Press")
    pump(2)  # the window manager's configure and the program's answer
    if game.poll() is not None:
        failures.append("full screen %s: the program ended with %d" % ("on" if on else "off", game.returncode))
        return False
    return True


def drive(game):
    """Maximised at start, full screen on and off, then Exit; what goes wrong goes into failures."""
    board = within(30, lambda: game.poll() is not None or (lambda b: b if b is not None and b.childCount >= 144
                                                            else None)(find(pyatspi.ROLE_LIST, "Доска")))
    if game.poll() is not None:
        failures.append("the program ended with %d at start" % game.returncode)
        return
    if board is None:
        failures.append("the board never reached the accessibility bus")
        return
    pump(1)
    maximised = main_window_size()
    print("maximised:", maximised)
    # Qt draws its own frame on weston, a few pixels of the width.
    if maximised is None or not SCREEN[0] - 16 <= maximised[0] <= SCREEN[0]:
        failures.append("maximised at start: the window is %r, not the screen's width" % (maximised,))
    expect_board_painted("maximised")

    # Into full screen, and out of it back to the maximised window.
    for on, expected, when in ((True, SCREEN, "full screen"), (False, maximised, "back from full screen")):
        if not set_full_screen(on, game):
            return
        size = main_window_size()
        print("%s: %r" % (when, size))
        if size != expected:
            failures.append("%s: the window is %r, not %r" % (when, size, expected))
        expect_board_painted(when)

    press(find(pyatspi.ROLE_MENU_ITEM, "Выход"), "Press")
    try:
        if game.wait(timeout=15) != 0:
            failures.append("the program exited with %d" % game.returncode)
    except subprocess.TimeoutExpired:
        failures.append("the program did not end after Exit")
        return
    stored = open(os.path.join(os.environ["TANZURI_USER_DIR"], "user.reg"), encoding="utf-8", errors="replace").read()
    if '"Size"=dword:00000003' not in stored or '"FullScreen"="No"' not in stored:
        failures.append("the settings saved at the end are not maximised and windowed:\n" + stored)


def main():
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the program looks for it
    env = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with open("game.log", "w+") as log:
        game = subprocess.Popen([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            drive(game)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
        log.seek(0)
        said = log.read()
    if "rotocol error" in said:
        failures.append("the compositor ended the connection: " + said.strip())
    for f in failures:
        print(f)
    return 1 if failures else 0


sys.exit(main())
