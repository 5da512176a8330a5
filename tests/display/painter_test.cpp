#include "display/painter.h"

#include <gtest/gtest.h>

#include "display/background.h"
#include "display_fixture.h"
#include "platform/gdi/blit.h"
#include "tile_set_fixtures.h"

namespace {

constexpr uint32_t kBackground = Rgb(0, 90, 40);

// Every face pixel differs, so a crop and a scale can be told apart.
uint32_t FacePixel(int kind, int32_t x, int32_t y) { return Rgb(uint8_t(x * 5), uint8_t(y * 4), uint8_t(kind * 6)); }

class PainterTest : public DisplayTest {
protected:
    // 800 x 500 gives 43 x 55 x 5 tiles at originX 65; a set of that native
    // size is prepared unscaled.
    void SetUpBoard(bool bars = false) {
        window = OpenWindow(800, bars ? 500 + 26 + 20 : 500, bars);
        settings.BackgroundColor = int32_t(ColorrefFromRgb(kBackground));
        ASSERT_TRUE(Start());
        CurrentTileSet& set = display.tileSet;
        set.TileWidth = 43;
        set.TileHeight = 55;
        set.TileDepth = 5;
        set.faceSheet = Picture::MakeColor(6 * 44, 7 * 56, kSeparatorColor);
        for (int k = 1; k <= 42; ++k)
            for (int32_t y = 0; y < 55; ++y)
                for (int32_t x = 0; x < 43; ++x)
                    set.faceSheet->at((k - 1) % 6 * 44 + x, (k - 1) / 6 * 56 + y) = FacePixel(k, x, y);
        set.leftStrip = Picture::MakeColor(5, 55, kLeftColor);
        set.bottomStrip = Picture::MakeColor(43, 5, kBottomColor);
        set.outlineInEffect = false;
        LayoutBoard(display, Bars());
        ASSERT_EQ(display.geometry.tileWidth, 43);
        ASSERT_EQ(display.geometry.tileHeight, 55);
        ASSERT_EQ(display.geometry.tileDepth, 5);
        PrepareFaces(display);
    }

    // The whole board painted and composed onto the window.
    Rect Show(const BoardMarks& marks = {}) { return PaintBoard(display, board, state, marks, window->surface); }
    void Paint() { PaintFrame(display, board, state); }

    const BoardGeometry& g() const { return display.geometry; }
    // A pixel of the board area on the window, in frame coordinates.
    uint32_t Shown(int32_t fx, int32_t fy) const { return window->surface.at(fx, fy + g().originY); }
    uint32_t Framed(int32_t fx, int32_t fy) const { return display.frame->at(fx, fy); }

    TestWindow* window = nullptr;
    Board board;
    GameState state = GameState::Playing;
};

// Marks on the tiles given, in order, with the ring on `focus`.
BoardMarks Marking(std::initializer_list<TileIndex> tiles, TileIndex focus = NO_TILE) {
    BoardMarks marks;
    for (const TileIndex& t : tiles) marks.marked.tiles[marks.marked.count++] = t;
    marks.focus = focus;
    return marks;
}

}  // namespace

TEST_F(PainterTest, AnEmptyBoardShowsTheBackgroundAlone) {
    SetUpBoard(true);
    window->surface.pixels.assign(window->surface.pixels.size(), 0x123456);
    Show();
    for (int32_t y = 0; y < g().boardHeight; ++y)
        for (int32_t x = 0; x < g().boardWidth; ++x) ASSERT_EQ(Shown(x, y), kBackground) << x << "," << y;
    // Nothing above the board area's first row or below its last is touched.
    EXPECT_EQ(window->surface.at(10, g().originY - 1), 0x123456u);
    EXPECT_EQ(window->surface.at(10, g().originY + g().boardHeight), 0x123456u);
}

TEST_F(PainterTest, ATileShowsItsFaceAndBothSlantedSidesInsideItsBox) {
    SetUpBoard();
    board.at(2, 14, 0) = 7;
    Show();
    const FramePoint s = CellToFrame(g(), {2, 14, 0});
    const int32_t w = 43, h = 55, d = 5;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(Shown(s.x + d + x, s.y + y), FacePixel(7, x, y));
    // Left side: column x from row d - x, h - 1 rows long.
    for (int32_t x = 0; x < d; ++x) {
        EXPECT_EQ(Shown(s.x + x, s.y + d - x), kLeftColor) << x;
        EXPECT_EQ(Shown(s.x + x, s.y + d - x + h - 2), kLeftColor) << x;
        EXPECT_EQ(Shown(s.x + x, s.y + d - x - 1), kBackground) << x;
        // Below its end the bottom side begins: the two sides meet on a diagonal.
        EXPECT_EQ(Shown(s.x + x, s.y + d - x + h - 1), kBottomColor) << x;
    }
    // Bottom side of the last row: row y from column sx - 1 + d - y.
    for (int32_t y = 0; y < d; ++y) {
        EXPECT_EQ(Shown(s.x - 1 + d - y, s.y + h + y), kBottomColor) << y;
        EXPECT_EQ(Shown(s.x - 1 + d - y + w - 1, s.y + h + y), kBottomColor) << y;
        if (y < d - 1) {
            EXPECT_EQ(Shown(s.x - 2 + d - y, s.y + h + y), kLeftColor) << y;
        }
    }
    // Nothing outside the tile box.
    for (int32_t y = s.y - 1; y <= s.y + h + d; ++y) {
        EXPECT_EQ(Shown(s.x - 1, y), kBackground);
        EXPECT_EQ(Shown(s.x + w + d, y), kBackground);
    }
}

TEST_F(PainterTest, SidesComeOutAsTheTwoPassMaskCopyWouldDrawThem) {
    SetUpBoard();
    // A background whose every pixel differs, so a side that touched a
    // pixel outside its shape would show.
    Picture sky = Picture::MakeColor(800, 500);
    for (size_t i = 0; i < sky.pixels.size(); ++i) sky.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    display.backgroundPicture = sky;
    settings.BitmapBackground = true;
    Paint();
    Picture expected = *display.frame;

    board.at(28, 7, 0) = 11;  // the right end piece: nothing below or to its left
    Paint();
    const FramePoint s = CellToFrame(g(), {28, 7, 0});
    DrawingContext dst, src;
    dst.picture = &expected;
    const PreparedFaces& f = display.faces;
    const auto copy = [&](const Picture& from, int32_t x, int32_t y, uint32_t rop) {
        src.picture = const_cast<Picture*>(&from);
        BitBlt(dst, x, y, from.width, from.height, src, 0, 0, rop);
    };
    src.picture = &*display.faces.preparedSheet;
    BitBlt(dst, s.x + 5, s.y, 43, 55, src, 4 * 44, 1 * 56, SRCCOPY);
    copy(*f.leftMask, s.x, s.y, MERGEPAINT);
    copy(*f.leftPicture, s.x, s.y, SRCAND);
    copy(*f.bottomMask, s.x - 1, s.y + 55, MERGEPAINT);
    copy(*f.bottomPicture, s.x - 1, s.y + 55, SRCAND);
    EXPECT_EQ(display.frame->pixels, expected.pixels);
}

TEST_F(PainterTest, TheBottomSideIsSkippedWhenATileLiesDirectlyBelow) {
    SetUpBoard();
    board.at(2, 0, 0) = 1;
    Show();
    const FramePoint s = CellToFrame(g(), {2, 0, 0});
    // The side's left diagonal, which the tile below would not cover.
    const auto diagonal = [&](int32_t y) { return Shown(s.x + 4 - y, s.y + 55 + y); };
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(diagonal(y), kBottomColor) << y;

    board.at(2, 2, 0) = 2;
    Show();
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(diagonal(y), kBackground) << y;
}

TEST_F(PainterTest, AFaceUnderATileExactlyAboveIsNotDrawn) {
    SetUpBoard();
    board.at(10, 4, 0) = 9;
    board.at(10, 4, 1) = 3;
    const FramePoint s = CellToFrame(g(), {10, 4, 0});
    const auto faceSeen = [&] {
        for (int32_t y = s.y; y < s.y + 60; ++y)
            for (int32_t x = s.x; x < s.x + 48; ++x)
                for (int32_t fy = 0; fy < 55; ++fy)
                    if (Framed(x, y) == FacePixel(9, 0, fy)) return true;
        return false;
    };
    Paint();
    EXPECT_FALSE(faceSeen());
    board.at(10, 4, 1) = 0;
    Paint();
    EXPECT_TRUE(faceSeen());
    // A tile offset by half a tile hides only part of it, so the face is drawn.
    board.at(11, 5, 1) = 3;
    Paint();
    EXPECT_EQ(Framed(s.x + 5, s.y), FacePixel(9, 0, 0));
}

TEST_F(PainterTest, TheOutlineBordersTheFaceAndCropsIt) {
    SetUpBoard();
    display.tileSet.outlineInEffect = true;
    board.at(6, 6, 0) = 20;
    Paint();
    const FramePoint s = CellToFrame(g(), {6, 6, 0});
    const int32_t left = s.x + 5, top = s.y, w = 43, h = 55;
    for (int32_t x = left; x < left + w; ++x) {
        EXPECT_EQ(Framed(x, top), 0u);
        EXPECT_EQ(Framed(x, top + h - 1), 0u);
    }
    for (int32_t y = top; y < top + h; ++y) {
        EXPECT_EQ(Framed(left, y), 0u);
        EXPECT_EQ(Framed(left + w - 1, y), 0u);
    }
    // The face's top-left (w - 2) x (h - 2), not a scaled copy.
    for (int32_t y = 0; y < h - 2; ++y)
        for (int32_t x = 0; x < w - 2; ++x) ASSERT_EQ(Framed(left + 1 + x, top + 1 + y), FacePixel(20, x, y));
}

TEST_F(PainterTest, HigherLayersAndLeftOrLowerTilesCoverWhatWasDrawnBefore) {
    SetUpBoard();
    board.at(4, 0, 0) = 1;  // drawn first: columns go right to left
    board.at(2, 0, 0) = 2;
    Paint();
    const FramePoint right = CellToFrame(g(), {4, 0, 0});
    // The left tile's face covers the right tile's left side.
    EXPECT_EQ(Framed(right.x + 2, right.y + 10), FacePixel(2, 42 - 2, 10));
}

TEST_F(PainterTest, AMarkInvertsTheFaceLessATwoPixelMarginAndTwoMarksCancel) {
    SetUpBoard(true);
    board.at(12, 6, 0) = 5;
    board.at(16, 6, 0) = 5;
    Show();
    const Picture before = window->surface;
    Show(Marking({{12, 6, 0}}));
    const FramePoint s = CellToFrame(g(), {12, 6, 0});
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x) {
            const int32_t fx = x - s.x - 5, fy = y - g().originY - s.y;
            const bool inside = fx >= 2 && fx <= 43 - 3 && fy >= 2 && fy <= 55 - 3;
            ASSERT_EQ(window->surface.at(x, y), inside ? ~before.at(x, y) & 0xFFFFFF : before.at(x, y))
                << x << "," << y;
        }
    // A tile marked twice, as the selection in the right button's line is,
    // shows as it is; a second tile's mark is its own.
    Show(Marking({{12, 6, 0}, {16, 6, 0}, {12, 6, 0}}));
    EXPECT_EQ(window->surface.at(s.x + 5 + 10, g().originY + s.y + 10),
              before.at(s.x + 5 + 10, g().originY + s.y + 10));
    const FramePoint t = CellToFrame(g(), {16, 6, 0});
    EXPECT_EQ(window->surface.at(t.x + 5 + 10, g().originY + t.y + 10),
              ~before.at(t.x + 5 + 10, g().originY + t.y + 10) & 0xFFFFFF);
    Show();
    EXPECT_EQ(window->surface.pixels, before.pixels);  // painted from the frame each time
}

// The ring lies on top of a mark, in its own colours; the mark shows inside it.
TEST_F(PainterTest, TheRingIsDrawnOverTheMarksNotInvertedWithThem) {
    SetUpBoard(true);
    board.at(12, 6, 0) = 5;
    Show(Marking({{12, 6, 0}}));
    const Picture marked = window->surface;
    Show(Marking({{12, 6, 0}}, {12, 6, 0}));
    const Rect face = FaceRect(g(), {12, 6, 0});
    EXPECT_EQ(window->surface.at(face.left, face.top), 0x000000u);
    EXPECT_EQ(window->surface.at(face.left + 1, face.top + 1), 0xFFC800u);
    EXPECT_EQ(window->surface.at(face.left + 2, face.top + 2), 0x000000u);  // over the mark's first row
    EXPECT_EQ(window->surface.at(face.left + 10, face.top + 10), marked.at(face.left + 10, face.top + 10));
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x) {
            const bool ring = x >= face.left && x < face.right && y >= face.top && y < face.bottom &&
                              (x < face.left + 3 || x >= face.right - 3 || y < face.top + 3 || y >= face.bottom - 3);
            if (!ring) {
                ASSERT_EQ(window->surface.at(x, y), marked.at(x, y)) << x << "," << y;
            }
        }
}

// A change of the marks paints the boxes of the old marks and of the new,
// each the face's, and nothing when nothing changed; painting those boxes
// gives what a whole paint gives.
TEST_F(PainterTest, ChangedMarksAreComposedAgainInTheirBoxesAlone) {
    SetUpBoard(true);
    board.at(12, 6, 0) = 5;
    board.at(16, 6, 0) = 5;
    board.at(2, 0, 0) = 7;
    Show(Marking({{12, 6, 0}}, {2, 0, 0}));
    EXPECT_TRUE(TakeMarkBoxes(display, Marking({{12, 6, 0}}, {2, 0, 0})).empty());

    const BoardMarks next = Marking({{16, 6, 0}, {16, 6, 0}});
    const std::vector<Rect> boxes = TakeMarkBoxes(display, next);
    EXPECT_EQ(boxes, (std::vector<Rect>{FaceRect(g(), {12, 6, 0}), FaceRect(g(), {2, 0, 0}), FaceRect(g(), {16, 6, 0}),
                                        FaceRect(g(), {16, 6, 0})}));
    for (const Rect& box : boxes) EXPECT_EQ(PaintBoardArea(display, next, window->surface, box), box);
    const Picture composed = window->surface;
    Show(next);
    EXPECT_EQ(composed.pixels, window->surface.pixels);
    EXPECT_TRUE(TakeMarkBoxes(display, next).empty());
}

// A window that composes an area piece by piece, each piece a picture of
// its own size, gets the pixels a whole paint gives, also where a mark, the
// ring or a piece's edge cuts through a face.
TEST_F(PainterTest, BandsOfRowsComposeWhatAWholePaintGives) {
    SetUpBoard(true);
    board.at(12, 6, 0) = 5;
    board.at(16, 6, 0) = 5;
    board.at(2, 0, 0) = 7;
    board.at(13, 7, 1) = 9;
    const BoardMarks marks = Marking({{12, 6, 0}, {13, 7, 1}}, {2, 0, 0});
    Show(marks);
    const Picture& whole = window->surface;
    const Rect board = BoardArea(g());
    for (const Size piece : {Size{whole.width, 1}, Size{37, 7}, Size{200, 64}}) {
        Picture band = Picture::MakeColor(piece.cx, piece.cy);
        for (int32_t top = board.top; top < board.bottom; top += piece.cy)
            for (int32_t left = board.left; left < board.right; left += piece.cx) {
                const Rect area{left, top, std::min(left + piece.cx, board.right),
                                std::min(top + piece.cy, board.bottom)};
                PaintBoardArea(display, marks, band, area, {left, top});
                for (int32_t y = area.top; y < area.bottom; ++y)
                    for (int32_t x = area.left; x < area.right; ++x)
                        ASSERT_EQ(band.at(x - left, y - top), whole.at(x, y))
                            << piece.cx << " x " << piece.cy << ", at " << x << "," << y;
            }
    }
}

TEST_F(PainterTest, RepaintingAPairChangesTheWindowOnlyWhereThePairLay) {
    SetUpBoard(true);
    board.at(2, 0, 0) = 3;
    board.at(20, 8, 0) = 3;
    board.at(10, 6, 0) = 4;
    const BoardMarks marks = Marking({{10, 6, 0}});  // a mark elsewhere: it stays
    Show(marks);
    const Picture marked = window->surface;
    board.at(2, 0, 0) = 0;
    board.at(20, 8, 0) = 0;
    const Rect written = PaintTiles(display, board, state, marks, window->surface, {2, 0, 0}, {20, 8, 0});
    const FramePoint a = CellToFrame(g(), {2, 0, 0}), b = CellToFrame(g(), {20, 8, 0});
    EXPECT_EQ(Shown(a.x + 20, a.y + 20), kBackground);
    EXPECT_EQ(Shown(b.x + 20, b.y + 20), kBackground);
    // What was written covers both tiles and their sides and nothing far from them.
    EXPECT_LE(written.left, a.x - 1);
    EXPECT_GE(written.right, b.x + 48);
    EXPECT_LE(written.bottom, g().originY + b.y + 60);
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x)
            if (x < written.left || x >= written.right || y < written.top || y >= written.bottom) {
                ASSERT_EQ(window->surface.at(x, y), marked.at(x, y)) << x << "," << y;
            }

    const Picture repainted = window->surface;
    Show(marks);
    EXPECT_EQ(repainted.pixels, window->surface.pixels);
}

TEST_F(PainterTest, FireworksBlackenTheBoardAreaAndGameOverShowsTheEndPicture) {
    SetUpBoard();
    board.at(2, 0, 0) = 3;
    state = GameState::Fireworks;
    Show();
    for (int32_t y = 0; y < g().boardHeight; y += 7)
        for (int32_t x = 0; x < g().boardWidth; x += 7) ASSERT_EQ(Shown(x, y), 0u);

    state = GameState::GameOver;
    Show();
    EXPECT_FALSE(display.endPicture);  // painting loads nothing: the shell loads it first
    LoadEndPicture(display);
    Show();
    ASSERT_TRUE(display.endPicture);
    EXPECT_EQ(display.endPicture->width, 800);
    EXPECT_EQ(display.endPicture->height, 600);
    // Stretched over the board area: 800 x 600 onto 800 x 500 keeps every
    // column and drops every sixth row.
    for (int32_t y = 0; y < g().boardHeight; y += 13)
        for (int32_t x = 0; x < g().boardWidth; x += 11)
            ASSERT_EQ(Shown(x, y), display.endPicture->at(x, (2 * y + 1) * 600 / 1000)) << x << "," << y;
    const uint32_t* decoded = display.endPicture->pixels.data();
    LoadEndPicture(display);
    EXPECT_EQ(display.endPicture->pixels.data(), decoded);  // decoded once for the run
}

TEST_F(PainterTest, ReleasedOrUnusableDisplaysDrawNothing) {
    SetUpBoard();
    board.at(2, 0, 0) = 3;
    ReleaseDisplay(display);
    EXPECT_FALSE(display.frame || display.faces.preparedSheet || display.tileSet.faceSheet);
    const Picture before = window->surface;
    Show();
    PaintTiles(display, board, state, {}, window->surface, {2, 0, 0}, NO_TILE);
    EXPECT_EQ(window->surface.pixels, before.pixels);

    // A minimised window: no faces, but painting still runs.
    ASSERT_TRUE(Start());
    display.geometry.tileWidth = 0;
    PrepareFaces(display);
    Show();
    EXPECT_EQ(Shown(100, 100), kBackground);
}

TEST_F(PainterTest, RecreateFrameFollowsTheNewWindowSize) {
    SetUpBoard();
    EXPECT_EQ(display.frame->width, 800);
    RecreateFrame(display, {1600, 900});
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, 1600);
    EXPECT_EQ(display.frame->height, 900);
    EXPECT_EQ(display.frameDc.picture, &*display.frame);
}
