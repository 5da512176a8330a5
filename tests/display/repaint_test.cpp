// Repainting only where a pair came or went gives, pixel for pixel, what a
// whole repaint gives: over whole games, for several tile sets, backgrounds
// and window sizes, removing pairs and putting some back.
#include <gtest/gtest.h>

#include <string>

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
        backend.SetScreen({1920, 1200, 19, 19, 3, {}});
        settings.BitmapBackground = s.pictureBackground ? 1 : 0;
        settings.OutlineTiles = s.tiles == Scene::Tiles::BuiltInOutlined ? 1 : 0;
        settings.BackgroundColor = int32_t(ColorrefFromRgb(Rgb(0, 90, 40)));
        window = OpenWindow(s.width, s.height, s.bars);
        ASSERT_TRUE(InitDisplay(display));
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
        LayoutBoard(display);
        PrepareFaces(display);
        StartDemo(game, s.game);
        ShowBoard(display);
    }

    // The clipped repaint of the pair, then a whole one: neither the window
    // nor the frame may tell them apart.
    void ExpectLikeAWholeRepaint(TileIndex a, TileIndex b, const std::string& when) {
        RepaintTiles(display, a, b);
        const Picture partialWindow = window->surface;
        const Picture partialFrame = *display.frame;
        ShowBoard(display);
        ASSERT_EQ(partialFrame.pixels, display.frame->pixels) << when;
        ASSERT_EQ(partialWindow.pixels, window->surface.pixels) << when;
    }

    Window* window = nullptr;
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
            ChooseDemoPair(game);
            const TileIndex a = game.rightLine.tiles[0], b = game.rightLine.tiles[1];
            const int32_t kindA = game.board[a], kindB = game.board[b];
            RemoveDemoPair(game);
            const std::string when = "move " + std::to_string(++moves);
            ExpectLikeAWholeRepaint(a, b, when + ", removed");
            if (HasFatalFailure()) return;
            if (moves % 4 == 0) {  // put back and taken away again, as undo and play do
                game.board[a] = kindA;
                game.board[b] = kindB;
                ExpectLikeAWholeRepaint(a, b, when + ", put back");
                game.board[a] = game.board[b] = CELL_EMPTY;
                ExpectLikeAWholeRepaint(a, b, when + ", removed again");
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_GT(moves, 20);
        ui.DestroyWindow(window);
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
                ShowBoard(display);
                const Picture shown = window->surface;
                const Picture banded = *display.frame;
                PaintFrame(display);
                ASSERT_EQ(banded.pixels, display.frame->pixels) << moves;
                for (int32_t y = 0; y < g.boardHeight; ++y)
                    for (int32_t x = 0; x < g.boardWidth; ++x)
                        ASSERT_EQ(shown.at(x, g.originY + y), display.frame->at(x, y))
                            << moves << ": " << x << "," << y;
            }
            ChooseDemoPair(game);
            RemoveDemoPair(game);
        }
        ui.DestroyWindow(window);
        ReleaseDisplay(display);
    }
}

}  // namespace
