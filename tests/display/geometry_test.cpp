/*
 * Checks the arithmetic that turns a client area into tile sizes, tile positions and the tile
 * under a point. A LayoutInput goes through ComputeLayout, and the BoardGeometry that comes back
 * feeds both CellToFrame and HitTest, so a wrong layout also upsets the later tests. The expected
 * positions are literals worked out for an 800 x 500 board area and have to change together with
 * the layout rules.
 */
#include "display/geometry.h"

#include <gtest/gtest.h>

#include "core/deal.h"

namespace {

// The built-in set's proportions.
LayoutInput BoardArea(int32_t width, int32_t height) {
    LayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.nativeWidth = 36;
    in.nativeHeight = 46;
    return in;
}

Board FullTurtle() {
    Board board;
    ClearBoard(board);
    // One value serves for every cell, because these tests ask where a tile lies and not which
    // tile it is.
    for (const TileIndex& t : TurtleLayout) board[t] = 1;
    return board;
}

}  // namespace

TEST(LayoutBoard, TileSizesFollowTheHeightAndTheWidthOnlyNarrows) {
    struct Case {
        int32_t width, height;
        int32_t depth, tileHeight, tileWidth, originX;
    };
    // The proportions alone give 55 * 36 / 46 = 43 in the first row. In the second they would give
    // 67 * 36 / 46 = 52, cut to 30 by the width, and in the third 107 * 36 / 46 = 83, cut to 79.
    const Case cases[] = {
        {800, 500, 5, 55, 43, 65},  // the minimum depth; the proportions decide the width
        {500, 600, 6, 67, 30, 10},  // the width limit narrows the faces
        {1280, 960, 10, 107, 79, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const BoardGeometry g = ComputeLayout(BoardArea(c.width, c.height));
        EXPECT_EQ(g.tileDepth, c.depth);
        EXPECT_EQ(g.tileHeight, c.tileHeight);
        EXPECT_EQ(g.tileWidth, c.tileWidth);
        EXPECT_EQ(g.originX, c.originX);
        EXPECT_EQ(g.originY, 0);
        EXPECT_EQ(g.boardWidth, c.width);
        EXPECT_EQ(g.boardHeight, c.height);
    }
}

TEST(LayoutBoard, BarsTakeTheirHeightAndTheToolbarsLastRowIsTheBoards) {
    LayoutInput in = BoardArea(800, 500 + 28 + 20);
    in.toolBarHeight = 28;
    in.statusBarHeight = 20;
    in.toolBarOn = in.statusBarOn = true;
    // The board gets 548 - 28 - 20 = 500 rows, the same as the bare 800 x 500 case, hence the same
    // tile height of 55. It starts at 28 - 1 = 27.
    BoardGeometry g = ComputeLayout(in);
    EXPECT_EQ(g.originY, 27);
    EXPECT_EQ(g.boardHeight, 500);
    EXPECT_EQ(g.tileHeight, 55);

    in.toolBarOn = false;  // the bar's height no longer counts, wherever it is
    g = ComputeLayout(in);
    EXPECT_EQ(g.originY, 0);
    EXPECT_EQ(g.boardHeight, 528);
}

TEST(LayoutBoard, AnEmptyClientAreaGivesUnusableSizesWithoutFailing) {
    LayoutInput in = BoardArea(0, 0);
    in.nativeWidth = in.nativeHeight = 1;  // before any tile set
    const BoardGeometry g = ComputeLayout(in);
    EXPECT_EQ(g.tileDepth, 5);
    // Only the sign is fixed here: code that uses the sizes must be ready for zero and for
    // negative values, while the depth stays at its minimum.
    EXPECT_LE(g.tileHeight, 0);
    EXPECT_LE(g.tileWidth, 0);
}

TEST(CellToFrame, PlacesEveryLayerShiftedRightAndUp) {
    const BoardGeometry g = ComputeLayout(BoardArea(800, 500));
    struct Case {
        TileIndex tile;
        int32_t x, y;
    };
    // A cell unit is half a tile, and each layer adds one depth to the right and upwards. For {13,
    // 7, 4} that is 65 + 13 * 43 / 2 + 4 * 5 = 364 across, and 25 + 7 * 55 / 2 - 4 * 5 = 197 down.
    const Case cases[] = {{{2, 0, 0}, 108, 25}, {{0, 7, 0}, 65, 217}, {{28, 7, 0}, 667, 217}, {{13, 7, 4}, 364, 197}};
    for (const Case& c : cases) {
        const FramePoint p = CellToFrame(g, c.tile);
        EXPECT_EQ(p.x, c.x) << c.tile.x << "," << c.tile.y << "," << c.tile.z;
        EXPECT_EQ(p.y, c.y) << c.tile.x << "," << c.tile.y << "," << c.tile.z;
    }
    // Neighbours touch: one face ends in the column before the next begins.
    const FramePoint left = CellToFrame(g, {2, 0, 0}), right = CellToFrame(g, {4, 0, 0});
    EXPECT_EQ(left.x + g.tileDepth + g.tileWidth, right.x + g.tileDepth);
    const FramePoint upper = CellToFrame(g, {2, 0, 0}), lower = CellToFrame(g, {2, 2, 0});
    // No depth enters here, since a face begins at the top row of its frame: 25 + 55 = 80.
    EXPECT_EQ(upper.y + g.tileHeight, lower.y);
}

TEST(HitTest, FindsTheTopmostFaceUnderThePoint) {
    LayoutInput in = BoardArea(800, 500 + 28);
    in.toolBarHeight = 28;
    in.toolBarOn = true;
    const BoardGeometry g = ComputeLayout(in);
    ASSERT_EQ(g.originY, 27);
    const Board full = FullTurtle();
    struct Case {
        int32_t px, py;
        TileIndex expected;
    };
    // The end piece's face begins at 65 + 5 = 70. Half of the width 43 is 21, so x = 49 still
    // finds it and x = 48, 22 columns away, does not.
    const Case cases[] = {
        {120, 60, {2, 0, 0}}, {379, 234, {13, 7, 4}},  // the top tile's face, over the block of layer 3
        {49, 264, {0, 7, 0}},                          // less than half a tile left of the end piece's face
        {48, 264, NO_TILE},   {5, 5, NO_TILE},         // the empty table
        {790, 520, NO_TILE},  {-100000, 2000000000, NO_TILE},
    };
    for (const Case& c : cases) {
        const TileIndex t = HitTest(g, full, c.px, c.py);
        EXPECT_EQ(t, c.expected) << "(" << c.px << ", " << c.py << ") gave " << t.x << "," << t.y << "," << t.z;
    }
    Board empty;
    ClearBoard(empty);
    // Both points hit a tile on the full board, so these misses come from the empty cells alone.
    EXPECT_EQ(HitTest(g, empty, 120, 60), NO_TILE);
    EXPECT_EQ(HitTest(g, empty, 379, 234), NO_TILE);
}

TEST(HitTest, ASideStripAnswersForTheFaceBeneathIt) {
    const BoardGeometry g = ComputeLayout(BoardArea(800, 500));
    Board board;
    ClearBoard(board);
    board.at(14, 6, 1) = 5;
    board.at(14, 6, 0) = 6;
    // The upper tile's left strip lies over the lower tile's face.
    const FramePoint upper = CellToFrame(g, {14, 6, 1});
    // The upper frame starts at x = 371 with a strip 5 wide; 372 is in that strip and also in the
    // lower face, which begins at 366 + 5 = 371.
    EXPECT_EQ(HitTest(g, board, upper.x + 1, upper.y + g.tileHeight / 2), (TileIndex{14, 6, 0}));
    EXPECT_EQ(HitTest(g, board, upper.x + g.tileDepth + 1, upper.y + 1), (TileIndex{14, 6, 1}));
}

TEST(HitTest, UnusableSizesFindNothing) {
    // No ComputeLayout call fills this geometry, and the full board shows that the miss is due to
    // the sizes.
    BoardGeometry g;
    const Board full = FullTurtle();
    EXPECT_EQ(HitTest(g, full, 10, 10), NO_TILE);
}
