"""A screen reader's view of the game over AT-SPI: it hears the focus move
with the keys and reads each focused tile's name and state, as Orca reads
them to a blind player; then it takes a pair it found by ear. The pause
then hides the tiles on the screen and from the reader, and Alt+X keeps the
game for the next start, which brings it back. Run by screen_reader_test.sh
under Xvfb with a session bus; the program's path is the one argument."""
import os
import re
import struct
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
TITLE = "Velmora Tanzuri Solitaire"
FACE = re.compile(r"^(Точки [1-9]|Бамбук [1-9]|Иероглифы [1-9]|(Красный|Зелёный|Белый) дракон|"
                  r"(Северный|Южный|Восточный|Западный) ветер|Цветок: (слива|орхидея|хризантема|бамбук)|"
                  r"Весна|Лето|Осень|Зима)$")

heard = []  # (name, description) of each tile that took the focus
failures = []


def on_focus(event):
    if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
        heard.append((event.source.name, event.source.description))


def find_board():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "velmora-tanzuri":
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            if node.getRole() == pyatspi.ROLE_LIST and node.name == "Доска":
                return node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return None


def pump_until(done, seconds=10):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while not done() and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)
    return done()


def press(key, expect_focus=True):
    """Presses the key; returns what the reader heard of the tile it focused."""
    before = len(heard)
    subprocess.run(["xdotool", "search", "--sync", "--name", TITLE, "windowfocus", "--sync", "key", key],
                   check=True, timeout=20)
    if not expect_focus:
        pump_until(lambda: False, 0.5)
        return None
    if not pump_until(lambda: len(heard) > before):
        failures.append("no focus event after %s" % key)
        return None
    name, description = heard[-1]
    if not FACE.match(name):
        failures.append("%s: a name no face has: %r" % (key, name))
    return description


def expect(key, description):
    got = press(key)
    if got is not None and got != description:
        failures.append("%s: %r, not %r" % (key, got, description))


SEASONS = {"Весна", "Лето", "Осень", "Зима"}


def match(a, b):
    """The same face, two flowers or two seasons."""
    return a == b or (a.startswith("Цветок:") and b.startswith("Цветок:")) or (a in SEASONS and b in SEASONS)


def tiles(board):
    return [c for c in (board.getChildAtIndex(i) for i in range(board.childCount))
            if c.getRole() == pyatspi.ROLE_LIST_ITEM]


def play(board):
    expect("Home", "свободна, слой 1")  # the first key shows the focus on the end piece (0,7,0)
    expect("Right", "закрыта, слой 1")  # (2,6,0), boxed in by the end piece
    expect("End", "свободна, слой 1")   # (28,7,0)
    expect("Home", "свободна, слой 1")

    # The selection, read as a reader reads the focused tile again.
    press("space", expect_focus=False)
    focused = [t for t in tiles(board) if t.getState().contains(pyatspi.STATE_FOCUSED)]
    if len(focused) != 1 or focused[0].description != "свободна, выбрана, слой 1" \
            or not focused[0].getState().contains(pyatspi.STATE_SELECTED):
        failures.append("the selected tile reads %r" % [(t.name, t.description) for t in focused])
    press("Escape", expect_focus=False)

    # Round the free tiles by ear, then back to two with one face, and take them.
    free = sum(1 for t in tiles(board) if t.description.startswith("свободна"))
    names = [heard[-1][0]]
    for _ in range(free - 1):
        press("Tab")
        names.append(heard[-1][0])
    press("Tab")  # round again to the first
    pair = next(((i, j) for i in range(len(names)) for j in range(i + 1, len(names)) if match(names[i], names[j])),
                None)
    if pair is None:
        failures.append("no two free tiles match: %r" % names)
        return
    for _ in range(pair[0]):
        press("Tab")
    press("space", expect_focus=False)
    for _ in range(pair[1] - pair[0]):
        press("Tab")
    # The pair goes and the focus moves on to the nearest tile. (Qt 6.4 sends
    # children-changed with a signature libatspi drops, so the reader learns
    # of the removal from the focus and the tree, not from that signal.)
    press("space")
    if not pump_until(lambda: len(tiles(board)) == 142):
        failures.append("after the pair the board holds %d tiles" % len(tiles(board)))


def window_row(fraction):
    """The colours of one row of the game's window, a fraction of its height
    down, as the X server shows it (xwd's ZPixmap of 32 bits per pixel)."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                            capture_output=True, text=True, timeout=20).stdout.split()[0]
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, timeout=20).stdout
    fields = struct.unpack(">25I", dump[:100])
    header, width, height, order, bpp, stride, ncolors = (fields[0], fields[4], fields[5], fields[7], fields[11],
                                                          fields[12], fields[19])
    if bpp != 32:
        failures.append("the screen has %d bits per pixel" % bpp)
        return []
    y = int(height * fraction)
    start = header + 12 * ncolors + y * stride
    pixel = "<I" if order == 0 else ">I"
    return [struct.unpack_from(pixel, dump, start + 4 * x)[0] & 0xFFFFFF for x in range(width // 5, width * 4 // 5)]


def pause_and_keep(board):
    """P hides the tiles from the eye and the ear; P again shows them."""
    row = 0.35  # across the heap, above the pause line
    shown = set(window_row(row))
    press("p", expect_focus=False)
    if not pump_until(lambda: [t.name for t in tiles(board)] == ["Пауза"]):
        failures.append("paused, the board reads %r" % [t.name for t in tiles(board)][:3])
    pump_until(lambda: False, 0.5)
    paused = set(window_row(row))
    if len(shown) < 3 or len(paused) != 1:
        failures.append("a row across the heap has %d colours, paused %d" % (len(shown), len(paused)))
    press("p", expect_focus=False)
    if not pump_until(lambda: len(tiles(board)) == 142):
        failures.append("after the pause the board holds %d tiles" % len(tiles(board)))


def wait_for_board(count):
    deadline = time.monotonic() + 30
    board = None
    while board is None or board.childCount < count:
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)
        board = find_board()
    return board


def main():
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the program looks for it
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([PROGRAM], env=env)
    try:
        board = wait_for_board(144)
        if board is None:
            print("the board never reached the accessibility bus")
            return 1
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        play(board)
        pause_and_keep(board)

        # The bars beside the board in its window: the buttons by their tooltips, the status by its texts.
        window = board.parent
        bars = {c.getRole(): c for c in (window.getChildAtIndex(i) for i in range(window.childCount)) if c is not None}
        toolbar, status = bars.get(pyatspi.ROLE_TOOL_BAR), bars.get(pyatspi.ROLE_STATUS_BAR)
        buttons = [toolbar.getChildAtIndex(i).name for i in range(toolbar.childCount)] if toolbar else []
        if "Новая игра" not in buttons or "Повторить игру" not in buttons:
            failures.append("the toolbar's buttons read %r" % buttons)
        if status is None or "Осталось фишек:" not in status.description:
            failures.append("the status bar reads %r" % (status and status.description))

        # Alt+X with a pair taken keeps the game, and the next start brings it back once.
        kept = os.path.join(os.environ["TANZURI_USER_DIR"], "interrupted.tzs")
        # xdotool may still be at the game's other windows when Alt+X has closed them: its status says nothing.
        subprocess.run(["xdotool", "search", "--sync", "--name", TITLE, "windowfocus", "--sync", "key", "alt+x"],
                       timeout=20, stderr=subprocess.DEVNULL)
        game.wait(timeout=20)
        if not os.path.isfile(kept):
            failures.append("Alt+X kept no game")
        game = subprocess.Popen([PROGRAM], env=env)
        board = wait_for_board(142)
        if board is None or len(tiles(board)) != 142:
            failures.append("the next start did not bring the game back")
        if os.path.exists(kept):
            failures.append("the kept game is still there after it came back")
    finally:
        game.terminate()
        game.wait(timeout=10)
    for f in failures:
        print(f)
    print("heard:", heard[:6], "...", len(heard), "focus events")
    return 1 if failures else 0


sys.exit(main())
