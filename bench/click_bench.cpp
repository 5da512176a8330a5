// A click at 3840 x 2160, from the mouse press the desktop hands the
// program to the pixels the board widget shows: the main window's events,
// the game's flow, the display's frame and the composition of the widget's
// pixels. Selecting a tile and removing a pair, set beside one memcpy of a
// frame. On the headless desktop, so no toolkit's paint is counted.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "display/geometry.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "resources/embedded.h"
#include "shell/board_view.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/shell_host.h"
#include "tests/headless/headless_desktop.h"

namespace {

// Drives the program's click path over the headless backend, with no real window system in
// between. ClickedBoard builds the whole chain once, deals game 1 and finds two free tiles. Each
// benchmark then sends mouse presses or commands into the main window and empties the message
// queue before going on. Every timed step is paired with an untimed one that puts the board back,
// so each round starts from the same state.
constexpr int32_t kWidth = 3840, kHeight = 2160;

std::filesystem::path FreshFolder() {
    char name[] = "/tmp/tanzuri-bench-XXXXXX";
    return mkdtemp(name) ? std::filesystem::path(name) : std::filesystem::temp_directory_path();
}

// The main window full screen without its bars and with no menu bar's
// height, so the board is the whole screen.
struct ClickedBoard {
    ClickedBoard() {
        desktop.SetScreen({kWidth, kHeight, {}, 19, 0, 3, kScreenDpi});
        settings.ToolBar = settings.StatusBar = false;
        settings.BitmapBackground = false;
        settings.Sound = false;
        host.Attach(shell);
        const auto description = MainWindowFromResources(desktop, program, settings);
        if (!description || !desktop.CreateMainWindow(*description, events)) std::abort();
        desktop.SetFullScreen(true);
        if (!InitDisplay(display, BoardLayout(shell))) std::abort();
        PrepareFaces(display);
        StartGame(game, 1);
        SetGameRules(game, {.cheat = true});  // any two free tiles make a pair, so one pair serves every round
        RepaintBoard(shell);
        desktop.ShowMainWindow();
        if (desktop.Board().width != kWidth || desktop.Board().height != kHeight) std::abort();
        // Two free tiles that a click on their face centres reaches.
        for (int z = BOARD_LAYERS - 1; z >= 0 && pair.size() < 2; --z)
            for (int y = 0; y < BOARD_HEIGHT && pair.size() < 2; ++y)
                for (int x = 0; x < BOARD_WIDTH && pair.size() < 2; ++x) {
                    const TileIndex t{x, y, z};
                    const Point p = FaceCentre(t);
                    if (game.board()[t] != CELL_EMPTY && IsTileFree(game.board(), t) && TileAt(shell, p) == t)
                        pair.push_back(t);
                }
        if (pair.size() < 2) std::abort();
    }
    ~ClickedBoard() { std::filesystem::remove_all(folder); }

    Point FaceCentre(TileIndex t) const {
        const Rect face = FaceRect(display.geometry, t);
        return {(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    }
    // The press and release, then the paint the desktop was asked for.
    void Click(TileIndex t) {
        desktop.Click(FaceCentre(t));
        benchmark::DoNotOptimize(desktop.Board().pixels.data());
    }
    void Command(uint16_t id) {
        desktop.ChooseMenu(id);
        benchmark::DoNotOptimize(desktop.Board().pixels.data());
    }

    std::filesystem::path folder = FreshFolder();
    HeadlessDesktop desktop;
    ProgramModule program{EmbeddedResources()};
    Registry registry{RegistryFolders{folder / "user", folder / "machine"}};
    ShellHost host;
    Settings settings;
    Game game{host};
    Display display{settings, program};
    Shell shell{desktop, registry, program, settings, game, display};
    MainWindowEvents events{shell};
    std::vector<TileIndex> pair;
};

void BM_SelectTile(benchmark::State& state) {
    ClickedBoard board;
    for (auto _ : state) {
        board.Click(board.pair[0]);
        state.PauseTiming();
        board.Click(board.pair[0]);  // deselected again
        state.ResumeTiming();
    }
    if (board.game.tilesLeft() != FULL_BOARD_TILES) state.SkipWithError("a pair went");
}
BENCHMARK(BM_SelectTile)->Unit(benchmark::kMicrosecond);

void BM_RemovePair(benchmark::State& state) {
    ClickedBoard board;
    bool removed = true;
    for (auto _ : state) {
        state.PauseTiming();
        board.Click(board.pair[0]);
        state.ResumeTiming();
        board.Click(board.pair[1]);
        state.PauseTiming();
        removed = removed && board.game.tilesLeft() == FULL_BOARD_TILES - 2;
        board.Command(CMD_UNDO);
        state.ResumeTiming();
    }
    if (!removed) state.SkipWithError("no pair went");
}
BENCHMARK(BM_RemovePair)->Unit(benchmark::kMicrosecond);

void BM_UndoPair(benchmark::State& state) {
    ClickedBoard board;
    for (auto _ : state) {
        state.PauseTiming();
        board.Click(board.pair[0]);
        board.Click(board.pair[1]);
        state.ResumeTiming();
        board.Command(CMD_UNDO);
    }
    if (board.game.tilesLeft() != FULL_BOARD_TILES) state.SkipWithError("the pair did not come back");
}
BENCHMARK(BM_UndoPair)->Unit(benchmark::kMicrosecond);

// The floor: one memcpy of a frame of that size.
void BM_MemcpyFrame(benchmark::State& state) {
    // 3840 x 2160 is 8,294,400 pixels, or 33,177,600 bytes at four bytes each.
    const size_t pixels = size_t(kWidth) * size_t(kHeight);
    std::vector<uint32_t> from(pixels, 0x123456), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
