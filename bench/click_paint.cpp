// A click at 3840 x 2160 on the real backend, from the mouse press to the
// pixels Qt has put on the screen: the Ui's dispatch, the main window, the
// flow, the display, then Qt's paint of what was drawn and its flush to the
// X server. Prints the median of each beside one memcpy of a frame. Run it
// on a screen that large:
//   xvfb-run -s "-screen 0 3840x2160x24" build/bench/click-paint
#include <QCoreApplication>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "display/painter.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_backend.h"
#include "resources/embedded.h"
#include "shell/main_window.h"
#include "shell/shell_host.h"
#include "shell/window_placement.h"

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
    QtBackend backend;
    const ProgramModule program(EmbeddedResources());
    Ui ui(backend, program);
    Registry registry(RegistryFolders{folder / "user", folder / "machine"});
    ShellHost host;
    Settings settings;
    Game game(host);
    Display display(settings, program);
    Shell shell{ui, registry, program, settings, game, display};
    host.Attach(shell);

    const int32_t width = ui.GetSystemMetrics(SM_CXSCREEN), height = ui.GetSystemMetrics(SM_CYSCREEN);
    WindowClass windowClass;
    windowClass.name = "Board";
    windowClass.background.null = true;
    windowClass.procedure = [&shell](Window* w, uint32_t m, WPARAM wp, LPARAM lp) {
        return MainWindowProc(shell, w, m, wp, lp);
    };
    ui.RegisterClass(windowClass);
    settings.ToolBar = settings.StatusBar = false;
    settings.Sound = false;
    Window* main = ui.CreateWindow("Board", "", WS_POPUP, 0, 0, width, height, nullptr, std::nullopt);
    shell.main = main;
    ui.ShowWindow(main, SW_SHOWNORMAL);
    if (!InitDisplay(display, ScreenOf(shell), BoardLayout(shell))) return 1;
    PrepareFaces(display);
    StartGame(game, 1);
    SetGameRules(game, {.cheat = true});  // any two free tiles make a pair, so one pair serves every round
    ui.InvalidateRect(main, nullptr, false);

    // Everything the Ui and Qt have to do, done.
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            Msg msg;
            while (ui.PeekMessage(msg)) ui.DispatchMessage(msg);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    settle();

    const BoardGeometry& g = display.geometry;
    const auto centre = [&g](TileIndex t) {
        const Rect face = FaceRect(g, t);
        return Point{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    };
    std::vector<TileIndex> pair;
    for (int z = BOARD_LAYERS - 1; z >= 0 && pair.size() < 2; --z)
        for (int y = 0; y < BOARD_HEIGHT && pair.size() < 2; ++y)
            for (int x = 0; x < BOARD_WIDTH && pair.size() < 2; ++x) {
                const TileIndex t{x, y, z};
                const Point p = centre(t);
                if (game.board()[t] != CELL_EMPTY && IsTileFree(game.board(), t) &&
                    HitTest(g, game.board(), p.x, p.y) == t)
                    pair.push_back(t);
            }
    if (pair.size() < 2) return 1;
    // The press as the input sink hands it over, the Ui's dispatch, then the
    // update Qt was asked for: painted and flushed to the X server.
    const auto click = [&](TileIndex t) {
        ui.OnUserMouse(main, WM_LBUTTONDOWN, centre(t), MK_LBUTTON);
        Msg msg;
        while (ui.PeekMessage(msg)) ui.DispatchMessage(msg);
        QCoreApplication::sendPostedEvents();
    };
    std::vector<double> select, removal, copy;
    for (int round = 0; round < 40; ++round) {
        Clock::time_point start = Clock::now();
        click(pair[0]);
        select.push_back(Ms(start));
        start = Clock::now();
        click(pair[1]);
        removal.push_back(Ms(start));
        if (game.tilesLeft() != FULL_BOARD_TILES - 2) return 1;
        ui.SendMessage(main, WM_COMMAND, MAKEWPARAM(CMD_UNDO, 0), 0);
        settle();
    }
    std::vector<uint32_t> from(size_t(width) * size_t(height), 0x123456), to(from.size());
    for (int round = 0; round < 40; ++round) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        copy.push_back(Ms(start));
        if (to[round] != from[round]) return 1;
    }
    const double floor = Median(copy);
    std::printf("%d x %d: memcpy of a frame %.2f ms; select %.3f ms (%.3fx); pair removal %.3f ms (%.3fx)\n", width,
                height, floor, Median(select), Median(select) / floor, Median(removal), Median(removal) / floor);
    std::filesystem::remove_all(folder);
    return 0;
}
