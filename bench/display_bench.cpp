// Speed of the board display: a whole repaint with its copy to the board
// widget's pixels, preparing the faces, and one pair removal, at common
// screen sizes. Each repaint is set beside one plain copy of a frame of the
// same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/flow.h"
#include "display/background.h"
#include "display/display.h"
#include "display/painter.h"
#include "display/tile_set_loading.h"
#include "platform/gdi/blit.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"
#include "tools/cli/headless_display.h"

namespace {

struct PaintedBoard : HeadlessDisplay {
    explicit PaintedBoard(int32_t width, int32_t height, bool picture, const std::string& tileSet = DEFAULT_PATH)
        : window(Picture::MakeColor(width, height)) {
        settings.TileSet = tileSet;
        settings.BitmapBackground = picture;
        LayoutInput client;
        client.clientWidth = width;
        client.clientHeight = height;
        if (!InitDisplay(display, client) || settings.TileSet != tileSet) std::abort();
        PrepareFaces(display);
        StartGame(game, 1);
    }
    Picture window;  // the board widget's pixels, the whole screen
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 960})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

void BM_RepaintAndShow(benchmark::State& state, bool picture) {
    PaintedBoard board(int32_t(state.range(0)), int32_t(state.range(1)), picture);
    for (auto _ : state) {
        PaintBoard(board.display, board.game.board(), board.game.state(), {}, board.window);
        benchmark::DoNotOptimize(board.window.pixels.data());
    }
}
BENCHMARK_CAPTURE(BM_RepaintAndShow, colour, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RepaintAndShow, picture, true)->Apply(Sizes);

// What a repaint costs at least: one copy of a frame of that size.
void BM_PlainFrameCopy(benchmark::State& state) {
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    Picture frame = Picture::MakeColor(w, h, 0x123456), window = Picture::MakeColor(w, h);
    DrawingContext src, dst;
    src.picture = &frame;
    dst.picture = &window;
    for (auto _ : state) {
        BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(window.pixels.data());
    }
}
BENCHMARK(BM_PlainFrameCopy)->Apply(Sizes);

// The floor every figure here is set against: one memcpy of a frame.
void BM_MemcpyFrame(benchmark::State& state) {
    const size_t pixels = size_t(state.range(0)) * size_t(state.range(1));
    std::vector<uint32_t> from(pixels, 0x123456), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Apply(Sizes);

void BM_PrepareFaces(benchmark::State& state) {
    PaintedBoard board(int32_t(state.range(0)), int32_t(state.range(1)), false);
    for (auto _ : state) {
        PrepareFaces(board.display);
        benchmark::DoNotOptimize(board.display.faces.preparedSheet->pixels.data());
    }
}
BENCHMARK(BM_PrepareFaces)->Apply(Sizes);

// The 42 faces and both sides of Velmora HD (108 x 138): shrunk at the
// smaller sizes, smoothed or not, and enlarged at 4K, where smoothing does
// not apply; beside the built-in set's preparation above.
void BM_PrepareHdFaces(benchmark::State& state, bool smooth) {
    PaintedBoard board(int32_t(state.range(0)), int32_t(state.range(1)), false, HD_TILESET);
    board.settings.SmoothTiles = smooth;
    for (auto _ : state) {
        PrepareFaces(board.display);
        benchmark::DoNotOptimize(board.display.faces.preparedSheet->pixels.data());
    }
    state.counters["tileWidth"] = board.display.geometry.tileWidth;
}
BENCHMARK_CAPTURE(BM_PrepareHdFaces, smooth, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PrepareHdFaces, exact, false)->Apply(Sizes);

// The frame repainted without a pair where the pair lay, and that copied to
// the window; the pair goes back outside the timing so every round removes
// the same one. The top tile and the left end piece are free on every deal.
void BM_PairRemoval(benchmark::State& state) {
    PaintedBoard board(int32_t(state.range(0)), int32_t(state.range(1)), false);
    const TileIndex a{13, 7, 4}, b{0, 7, 0};
    const Board deal = board.game.board();
    Board removed = deal;
    removed[a] = removed[b] = CELL_EMPTY;
    Picture& window = board.window;
    for (auto _ : state) {
        PaintTiles(board.display, removed, GameState::Playing, {}, window, a, b);
        state.PauseTiming();
        PaintTiles(board.display, deal, GameState::Playing, {}, window, a, b);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PairRemoval)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
