"""A screen reader's view of the game over AT-SPI: it hears the focus move
with the arrow keys and reads each focused tile's name and state, as Orca
reads them to a blind player. Run by screen_reader_test.sh under Xvfb with
a session bus; the program's path is the one argument."""
import os
import re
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


def key(name):
    subprocess.run(["xdotool", "search", "--sync", "--name", TITLE, "windowfocus", "--sync", "key", name],
                   check=True, timeout=20)


# Each step presses a key, then names the tile the reader must hear.
STEPS = [
    ("Home", "свободна, слой 1"),   # the first key shows the focus on the end piece (0,7,0)
    ("Right", "закрыта, слой 1"),   # (2,6,0), boxed in by the end piece
    ("End", "свободна, слой 1"),    # (28,7,0)
    ("Home", "свободна, слой 1"),
]


def main():
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the program looks for it
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([PROGRAM], env=env)
    try:
        deadline = time.monotonic() + 30
        board = None
        while board is None or board.childCount < 144:
            if time.monotonic() > deadline:
                print("the board never reached the accessibility bus")
                return 1
            time.sleep(0.2)
            board = find_board()
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        state = {"step": 0, "waited": 0}

        def tick():
            step = state["step"]
            if step > 0 and len(heard) < step:
                state["waited"] += 1
                if state["waited"] < 100:
                    return True
                failures.append("no focus event after %s" % STEPS[step - 1][0])
                pyatspi.Registry.stop()
                return False
            if step > 0:
                name, description = heard[step - 1]
                if not FACE.match(name):
                    failures.append("%s: a name no face has: %r" % (STEPS[step - 1][0], name))
                if description != STEPS[step - 1][1]:
                    failures.append("%s: %r, not %r" % (STEPS[step - 1][0], description, STEPS[step - 1][1]))
            if step == len(STEPS):
                pyatspi.Registry.stop()
                return False
            state["step"] += 1
            state["waited"] = 0
            key(STEPS[step][0])
            return True

        GLib.timeout_add(100, tick)
        pyatspi.Registry.start()
        # The selection, read as a reader reads the focused tile again.
        key("space")
        time.sleep(1)
        focused = [board.getChildAtIndex(i) for i in range(board.childCount)]
        focused = [c for c in focused if c.getState().contains(pyatspi.STATE_FOCUSED)]
        if len(focused) != 1 or focused[0].description != "свободна, выбрана, слой 1" \
                or not focused[0].getState().contains(pyatspi.STATE_SELECTED):
            failures.append("the selected tile reads %r" % [(c.name, c.description) for c in focused])
    finally:
        game.terminate()
        game.wait(timeout=10)
    for f in failures:
        print(f)
    print("heard:", heard)
    return 1 if failures else 0


sys.exit(main())
