// A click at 3840 x 2160 on the Qt desktop, to the pixels Qt has put on the
// screen: the main window's events, the flow, the display, then Qt's paint
// of what was asked for (the program composes the widget's pixels there)
// and its flush to the X server. Measured twice: from the mouse press Qt
// hands the board widget, and from the program's own entry for a board
// press (where a click began before the window layer was Qt's own, so the
// two layers compare like for like). Prints the median of each beside one
// memcpy of a frame. Run it on a screen that large:
//   xvfb-run -s "-screen 0 3840x2160x24" build/bench/click-paint
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "resources/embedded.h"
#include "shell/board_view.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/shell_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

}  // namespace

// Needs the application object made; its header's X11 names would clash
// with the display's here.
int MeasureClicks() {
    char name[] = "/tmp/tanzuri-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(name) ? name : "/tmp";
    const ProgramModule program(EmbeddedResources());
    QtDesktop desktop(program);
    Registry registry(RegistryFolders{folder / "user", folder / "machine"});
    ShellHost host;
    Settings settings;
    Game game(host);
    Display display(settings, program);
    Shell shell{desktop, registry, program, settings, game, display};
    MainWindowEvents events(shell);
    host.Attach(shell);

    // Full screen without its bars: the board is the screen less the menu bar.
    settings.ToolBar = settings.StatusBar = false;
    settings.BitmapBackground = false;
    settings.Sound = false;
    const auto description = MainWindowFromResources(desktop, program, settings);
    if (!description || !desktop.CreateMainWindow(*description, events)) return 1;
    desktop.SetFullScreen(true);
    if (!InitDisplay(display, BoardLayout(shell))) return 1;
    PrepareFaces(display);
    StartGame(game, 1);
    SetGameRules(game, {.cheat = true});  // any two free tiles make a pair, so one pair serves every round
    RepaintBoard(shell);
    desktop.ShowMainWindow();

    // Everything Qt has to do, done: the window on the screen and painted.
    BoardWidget& board = desktop.mainWindow()->board();
    QElapsedTimer waited;
    waited.start();
    while (!(board.windowHandle() && board.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    settle();

    const ScreenInfo screen = desktop.Screen();
    const Size size = desktop.BoardSize();
    const auto centre = [&display](TileIndex t) {
        const Rect face = FaceRect(display.geometry, t);
        return Point{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    };
    std::vector<TileIndex> pair;
    for (int z = BOARD_LAYERS - 1; z >= 0 && pair.size() < 2; --z)
        for (int y = 0; y < BOARD_HEIGHT && pair.size() < 2; ++y)
            for (int x = 0; x < BOARD_WIDTH && pair.size() < 2; ++x) {
                const TileIndex t{x, y, z};
                if (game.board()[t] != CELL_EMPTY && IsTileFree(game.board(), t) && TileAt(shell, centre(t)) == t)
                    pair.push_back(t);
            }
    if (pair.size() < 2) return 1;
    // The press as Qt delivers it to the widget, then the update the program
    // asked for: painted and flushed to the X server.
    const qreal ratio = board.devicePixelRatioF();
    const auto click = [&](TileIndex t, bool throughQt) {
        const Point at = centre(t);
        if (throughQt) {
            const QPointF local(at.x / ratio, at.y / ratio);
            QMouseEvent press(QEvent::MouseButtonPress, local, board.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&board, &press);
        } else {
            events.OnBoardMouse({MouseButton::Left, MouseAction::Press, at});
        }
        QCoreApplication::sendPostedEvents();
    };
    std::vector<double> select[2], removal[2], copy;
    for (int round = 0; round < 80; ++round) {
        const bool throughQt = round % 2;
        Clock::time_point start = Clock::now();
        click(pair[0], throughQt);
        select[throughQt].push_back(Ms(start));
        start = Clock::now();
        click(pair[1], throughQt);
        removal[throughQt].push_back(Ms(start));
        if (game.tilesLeft() != FULL_BOARD_TILES - 2) return 1;
        desktop.mainWindow()->CommandAction(CMD_UNDO)->trigger();
        settle();
    }
    std::vector<uint32_t> from(size_t(screen.width) * size_t(screen.height), 0x123456), to(from.size());
    for (int round = 0; round < 40; ++round) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        copy.push_back(Ms(start));
        if (to[round] != from[round]) return 1;
    }
    const double floor = Median(copy);
    for (const bool throughQt : {true, false})
        std::printf(
            "%d x %d (board %d x %d), from %s: memcpy of a frame %.2f ms; select %.3f ms (%.3fx); "
            "pair removal %.3f ms (%.3fx)\n",
            screen.width, screen.height, size.cx, size.cy, throughQt ? "Qt's press" : "the program's entry", floor,
            Median(select[throughQt]), Median(select[throughQt]) / floor, Median(removal[throughQt]),
            Median(removal[throughQt]) / floor);
    std::filesystem::remove_all(folder);
    return 0;
}
