// The keyboard's focus moves over game 1's deal: the row walk across every
// layer, the edges, the layers at one place, the free-tile cycle and what
// the focus lands on when tiles leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/board_focus.h"
#include "core/board_rules.h"
#include "tests/core/boards.h"

namespace {

std::string Pos(TileIndex t) { return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z); }

// Every tile the move visits from `from` until it stops.
std::vector<std::string> Walk(const Board& board, TileIndex from, FocusMove move) {
    std::vector<std::string> visited{Pos(from)};
    for (TileIndex next = MoveFocus(board, from, move); next != from; next = MoveFocus(board, from, move)) {
        from = next;
        visited.push_back(Pos(from));
        if (visited.size() > FULL_BOARD_TILES) break;  // a cycle would be a fault of its own
    }
    return visited;
}

std::vector<std::string> Reversed(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }

void Remove(Board& board, std::initializer_list<TileIndex> tiles) {
    for (TileIndex t : tiles) board[t] = CELL_EMPTY;
}

}  // namespace

// The middle row climbs over the heap: the end piece, row 6 of each layer
// up to the top tile and down again, the two end pieces on the right.
TEST(MoveFocus, RowWalksOverTheTopOfEveryLayer) {
    const Board board = Dealt(1);
    const std::vector<std::string> right = {"0,7,0",  "2,6,0",  "4,6,0",  "6,6,0",  "8,6,1",  "10,6,2", "13,7,4",
                                            "16,6,2", "18,6,1", "20,6,0", "22,6,0", "24,6,0", "26,7,0", "28,7,0"};
    EXPECT_EQ(Walk(board, {0, 7, 0}, FocusMove::Right), right);
    EXPECT_EQ(Walk(board, {28, 7, 0}, FocusMove::Left), Reversed(right));
    for (TileIndex t : {TileIndex{2, 6, 0}, TileIndex{13, 7, 4}, TileIndex{24, 6, 0}}) {
        EXPECT_EQ(MoveFocus(board, t, FocusMove::RowStart), (TileIndex{0, 7, 0})) << Pos(t);
        EXPECT_EQ(MoveFocus(board, t, FocusMove::RowEnd), (TileIndex{28, 7, 0})) << Pos(t);
    }
}

TEST(MoveFocus, EdgesKeepTheFocus) {
    const Board board = Dealt(1);
    const struct {
        TileIndex from;
        FocusMove move;
    } edges[] = {
        {{0, 7, 0}, FocusMove::Left},     {{28, 7, 0}, FocusMove::Right},   {{2, 0, 0}, FocusMove::Up},
        {{24, 14, 0}, FocusMove::Down},   {{13, 7, 4}, FocusMove::LayerUp}, {{2, 0, 0}, FocusMove::LayerDown},
        {{2, 0, 0}, FocusMove::RowStart}, {{24, 0, 0}, FocusMove::RowEnd},
    };
    for (const auto& e : edges) EXPECT_EQ(MoveFocus(board, e.from, e.move), e.from) << Pos(e.from);
}

TEST(MoveFocus, UpAndDownPreferTheSameColumn) {
    const Board board = Dealt(1);
    // Row 2 starts further right, so the tile straight above is in row 0.
    EXPECT_EQ(Walk(board, {4, 14, 0}, FocusMove::Up),
              (std::vector<std::string>{"4,14,0", "4,10,0", "4,8,0", "4,6,0", "4,4,0", "4,0,0"}));
    // With nothing in the column, the nearest tile: the end piece's neighbours.
    EXPECT_EQ(MoveFocus(board, {0, 7, 0}, FocusMove::Up), (TileIndex{2, 6, 0}));
    EXPECT_EQ(MoveFocus(board, {0, 7, 0}, FocusMove::Down), (TileIndex{2, 8, 0}));
    // From the top tile over the layers below, to the nearest row on top.
    EXPECT_EQ(MoveFocus(board, {13, 7, 4}, FocusMove::Up), (TileIndex{12, 4, 2}));
    EXPECT_EQ(MoveFocus(board, {13, 7, 4}, FocusMove::Down), (TileIndex{12, 10, 2}));
}

TEST(MoveFocus, LayersAtOnePlaceReachCoveredTiles) {
    const Board board = Dealt(1);
    const std::vector<std::string> column = {"12,6,0", "12,6,1", "12,6,2", "12,6,3", "13,7,4"};
    EXPECT_EQ(Walk(board, {12, 6, 0}, FocusMove::LayerUp), column);
    EXPECT_EQ(Walk(board, {13, 7, 4}, FocusMove::LayerDown), Reversed(column));
    // A layer-3 tile of the block on the right goes down beneath itself.
    EXPECT_EQ(MoveFocus(board, {14, 8, 3}, FocusMove::LayerDown), (TileIndex{14, 8, 2}));
}

TEST(MoveFocus, TabCyclesTheFreeTilesInScanOrder) {
    const Board board = Dealt(1);
    TileIndex t = FirstFreeTile(board);
    EXPECT_EQ(t, (TileIndex{0, 7, 0}));
    std::vector<std::string> forward;
    for (int i = 0; i < 35; ++i) {
        EXPECT_TRUE(IsTileFree(board, t)) << Pos(t);
        forward.push_back(Pos(t));
        t = MoveFocus(board, t, FocusMove::NextFree);
    }
    EXPECT_EQ(t, (TileIndex{0, 7, 0}));  // all 35 free tiles, then round again
    EXPECT_EQ((std::vector<std::string>(forward.begin(), forward.begin() + 4)),
              (std::vector<std::string>{"0,7,0", "2,0,0", "2,14,0", "4,4,0"}));
    std::vector<std::string> backward;
    for (int i = 0; i < 35; ++i) {
        backward.push_back(Pos(t));
        t = MoveFocus(board, t, FocusMove::PreviousFree);
    }
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
    // From a covered tile, the next free one after it.
    EXPECT_EQ(MoveFocus(board, {12, 6, 0}, FocusMove::NextFree), (TileIndex{13, 7, 4}));
}

TEST(MoveFocus, RemovalsOpenNewPaths) {
    Board board = Dealt(1);
    Remove(board, {{13, 7, 4}});
    // Without the top tile its block comes on top, and the row runs through it.
    EXPECT_EQ(MoveFocus(board, {10, 6, 2}, FocusMove::Right), (TileIndex{12, 6, 3}));
    EXPECT_EQ(MoveFocus(board, {12, 6, 3}, FocusMove::Right), (TileIndex{14, 6, 3}));
    EXPECT_EQ(MoveFocus(board, {12, 6, 3}, FocusMove::Down), (TileIndex{12, 8, 3}));
    EXPECT_EQ(MoveFocus(board, {12, 6, 3}, FocusMove::LayerUp), (TileIndex{12, 6, 3}));
    // The end piece gone, row 6 and row 8 start at x = 2.
    Remove(board, {{0, 7, 0}});
    EXPECT_EQ(MoveFocus(board, {6, 8, 0}, FocusMove::RowStart), (TileIndex{2, 8, 0}));
    EXPECT_EQ(MoveFocus(board, {2, 6, 0}, FocusMove::Left), (TileIndex{2, 6, 0}));
    EXPECT_EQ(FirstFreeTile(board), (TileIndex{2, 0, 0}));
}

TEST(NearestTile, TheFocusedTileLeaves) {
    Board board = Dealt(1);
    EXPECT_EQ(NearestTile(board, {12, 6, 0}), (TileIndex{12, 6, 0}));  // still there, covered or not
    Remove(board, {{13, 7, 4}});
    EXPECT_EQ(NearestTile(board, {13, 7, 4}), (TileIndex{12, 6, 3}));  // four at one distance: scan order
    Remove(board, {{28, 7, 0}});
    EXPECT_EQ(NearestTile(board, {28, 7, 0}), (TileIndex{26, 7, 0}));
    Remove(board, {{2, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(NearestTile(board, {2, 0, 0}), (TileIndex{6, 0, 0}));
    EXPECT_EQ(NearestTile(board, NO_TILE), FirstFreeTile(board));
}

TEST(MoveFocus, EmptyBoardHasNoFocus) {
    Board board;
    EXPECT_EQ(FirstFreeTile(board), NO_TILE);
    EXPECT_EQ(NearestTile(board, {4, 4, 0}), NO_TILE);
    EXPECT_EQ(NearestTile(board, NO_TILE), NO_TILE);
    for (FocusMove m : {FocusMove::Left, FocusMove::Down, FocusMove::NextFree, FocusMove::PreviousFree})
        EXPECT_EQ(MoveFocus(board, NO_TILE, m), NO_TILE);
}
