// Repainting only where a pair came or went gives, pixel for pixel, what a
// whole repaint gives: over whole games, for several tile sets, backgrounds
// and window sizes, removing pairs and putting some back, with marks and the
// keyboard's ring on other tiles.
#include <gtest/gtest.h>

#include <string>

#include "core/board_rules.h"
#include "core/flow_demo.h"
#include "display/background.h"
#include "display/painter.h"
#include "display_fixture.h"
#include "tile_set_fixtures.h"

namespace {

struct Scene {
    const char* name;
    int32_t width, height;
    bool bars;
    bool pictureBackground;
    enum class Tiles { BuiltIn, BuiltInOutlined, Plain } tiles;
    uint16_t game;
};

class RepaintTest : public DisplayTest {
protected:
    void Prepare(const Scene& s) {
        settings.BitmapBackground = s.pictureBackground ? 1 : 0;
        settings.OutlineTiles = s.tiles == Scene::Tiles::BuiltInOutlined ? 1 : 0;
        settings.BackgroundColor = int32_t(ColorrefFromRgb(Rgb(0, 90, 40)));
        window = OpenWindow(s.width, s.height, s.bars);
        ASSERT_TRUE(Start());
        if (s.tiles == Scene::Tiles::Plain) {
            // Colours that differ from face to face and from the sides, at a
            // size the layout must scale.
            CurrentTileSet& set = display.tileSet;
            set.TileWidth = 31;
            set.TileHeight = 40;
            set.TileDepth = 4;
            set.faceSheet = FaceSheet(31, 40);
            set.leftStrip = Picture::MakeColor(4, 40, kLeftColor);
            set.bottomStrip = Picture::MakeColor(31, 4, kBottomColor);
            set.outlineInEffect = 0;
        }
        LayoutBoard(display, Client());
        PrepareFaces(display);
        StartDemo(game, s.game);
        board = game.board();
        Show();
    }

    void Show() { PaintBoard(display, board, GameState::Playing, marks, window->surface); }

    // The clipped repaint of the pair, then a whole one: neither the window
    // nor the frame may tell them apart.
    void ExpectLikeAWholeRepaint(TileIndex a, TileIndex b, const std::string& when) {
        PaintTiles(display, board, GameState::Playing, marks, window->surface, a, b);
        const Picture partialWindow = window->surface;
        const Picture partialFrame = *display.frame;
        Show();
        ASSERT_EQ(partialFrame.pixels, display.frame->pixels) << when;
        ASSERT_EQ(partialWindow.pixels, window->surface.pixels) << when;
    }

    // The last free tiles in scan order marked, a ring on the one before.
    void MarkFreeTiles() {
        std::vector<TileIndex> free;
        ForEachCell([&](int x, int y, int z) {
            if (board.at(x, y, z) != CELL_EMPTY && IsTileFree(board, {x, y, z})) free.push_back({x, y, z});
        });
        marks = {};
        for (size_t i = 0; i < 3 && i < free.size(); ++i)
            marks.marked.tiles[marks.marked.count++] = free[free.size() - 1 - i];
        if (free.size() > 3) marks.focus = free[free.size() - 4];
        Show();
    }

    TestWindow* window = nullptr;
    Board board;
    BoardMarks marks;
};

const Scene kScenes[] = {
    {"built-in, colour, smallest", 640, 480, true, false, Scene::Tiles::BuiltIn, 1},
    {"built-in, picture, wide", 1280, 720, true, true, Scene::Tiles::BuiltIn, 7},
    {"outlined, picture, odd size", 1031, 707, false, true, Scene::Tiles::BuiltInOutlined, 32},
    {"plain, colour, full HD", 1920, 1080, false, false, Scene::Tiles::Plain, 500},
    {"plain, picture, narrow", 700, 900, true, true, Scene::Tiles::Plain, 12345},
};

TEST_F(RepaintTest, PairsRemovedAndPutBackPaintAsAWholeRepaintWould) {
    for (const Scene& s : kScenes) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        int moves = 0;
        while (!DemoIsOver(game)) {
            if (moves % 3 == 0) MarkFreeTiles();
            ChooseDemoPair(game);
            const TileIndex a = game.rightLine().tiles[0], b = game.rightLine().tiles[1];
            const int32_t kindA = board[a], kindB = board[b];
            RemoveDemoPair(game);
            board = game.board();
            const std::string when = "move " + std::to_string(++moves);
            ExpectLikeAWholeRepaint(a, b, when + ", removed");
            if (HasFatalFailure()) return;
            if (moves % 4 == 0) {  // put back and taken away again, as undo and play do
                board[a] = kindA;
                board[b] = kindB;
                ExpectLikeAWholeRepaint(a, b, when + ", put back");
                board[a] = board[b] = CELL_EMPTY;
                ExpectLikeAWholeRepaint(a, b, when + ", removed again");
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_GT(moves, 20);
        ReleaseDisplay(display);
    }
}

// A large board is shown band by band; the window and the frame must come out
// as one unclipped paint of the frame gives them.
TEST_F(RepaintTest, ABoardShownInBandsIsTheWholeFramePaintedAtOnce) {
    const Scene scenes[] = {
        {"built-in, picture, screen-sized", 1920, 1200, true, true, Scene::Tiles::BuiltIn, 3},
        {"outlined, picture, odd size", 1901, 1099, false, true, Scene::Tiles::BuiltInOutlined, 77},
        {"plain, colour", 1500, 1000, true, false, Scene::Tiles::Plain, 4242},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const BoardGeometry& g = display.geometry;
        for (int moves = 0; moves < 40 && !DemoIsOver(game); ++moves) {
            if (moves % 8 == 0) {
                board = game.board();
                Show();
                const Picture shown = window->surface;
                const Picture banded = *display.frame;
                PaintFrame(display, board, GameState::Playing);
                ASSERT_EQ(banded.pixels, display.frame->pixels) << moves;
                for (int32_t y = 0; y < g.boardHeight; ++y)
                    for (int32_t x = 0; x < g.boardWidth; ++x)
                        ASSERT_EQ(shown.at(x, g.originY + y), display.frame->at(x, y))
                            << moves << ": " << x << "," << y;
            }
            ChooseDemoPair(game);
            RemoveDemoPair(game);
        }
        ReleaseDisplay(display);
    }
}

}  // namespace
