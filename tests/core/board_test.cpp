/*
 * Pins down the grid under everything else: the turtle layout, the order of cells in memory, the
 * empty tile index and the mapping from kinds to groups. MarkTurtleLayout writes CELL_TO_FILL
 * where a tile belongs, and the tests read these marks back by layer and by row. A tile occupies
 * one marked cell, its upper left one, although it covers four.
 */
#include <gtest/gtest.h>

#include "core/board.h"
#include "tests/core/recorder.h"

TEST(Board, TurtleLayoutFillsLayersAsTheHeapDoes) {
    Board board;
    ClearBoard(board);
    MarkTurtleLayout(board);
    int perLayer[BOARD_LAYERS] = {};
    int other = 0;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) == CELL_TO_FILL)
            ++perLayer[z];
        else if (board.at(x, y, z) != CELL_EMPTY)
            ++other;
    });
    // The layers add up to 87 + 36 + 16 + 4 + 1 = 144 tiles.
    EXPECT_EQ(perLayer[0], 87);
    EXPECT_EQ(perLayer[1], 36);
    EXPECT_EQ(perLayer[2], 16);
    EXPECT_EQ(perLayer[3], 4);
    EXPECT_EQ(perLayer[4], 1);
    EXPECT_EQ(other, 0);
    for (TileIndex t : {TileIndex{0, 7, 0}, TileIndex{26, 7, 0}, TileIndex{28, 7, 0}, TileIndex{13, 7, 4}})
        EXPECT_EQ(board[t], CELL_TO_FILL) << Pos(t);
    // Both cells lie within or under a tile without being a tile's own position, so they must stay
    // empty.
    EXPECT_EQ(board.at(1, 7, 0), CELL_EMPTY);
    EXPECT_EQ(board.at(13, 7, 3), CELL_EMPTY);
}

TEST(Board, LayerZeroDrawnOnTheHalfCellGrid) {
    const char* rows[BOARD_HEIGHT] = {
        "..o.o.o.o.o.o.o.o.o.o.o.o.....", "..............................", "......o.o.o.o.o.o.o.o.........",
        "..............................", "....o.o.o.o.o.o.o.o.o.o.......", "..............................",
        "..o.o.o.o.o.o.o.o.o.o.o.o.....", "o.........................o.o.", "..o.o.o.o.o.o.o.o.o.o.o.o.....",
        "..............................", "....o.o.o.o.o.o.o.o.o.o.......", "..............................",
        "......o.o.o.o.o.o.o.o.........", "..............................", "..o.o.o.o.o.o.o.o.o.o.o.o.....",
        "..............................",
    };
    Board board;
    MarkTurtleLayout(board);
    for (int y = 0; y < BOARD_HEIGHT; ++y) {
        std::string row;
        for (int x = 0; x < BOARD_WIDTH; ++x) row += board.at(x, y, 0) ? 'o' : '.';
        EXPECT_EQ(row, rows[y]) << "row " << y;
    }
}

TEST(Board, CellsAreStoredXMajor) {
    // z runs fastest, then y, then x: 1*80 + 2*5 + 3 = 93. The last cell is 29*80 + 15*5 + 4 =
    // 2399, one below 30*16*5.
    EXPECT_EQ(CellOffset(1, 2, 3), 93);
    Board board;
    board.at(1, 2, 3) = 7;
    EXPECT_EQ(board.cells[93], 7);
    EXPECT_EQ(CellOffset(29, 15, 4), BOARD_CELLS - 1);
}

TEST(Board, DefaultTileIndexIsNoTile) {
    TileIndex none;
    EXPECT_NE(none, (TileIndex{0, 0, 0}));
    // A single -1 does not make the index empty. All three coordinates count in the comparison.
    EXPECT_NE(none, (TileIndex{-1, 0, 0}));
    EXPECT_EQ(none, (TileIndex{-1, -1, -1}));
    for (TileIndex t : TurtleLayout) EXPECT_NE(none, t);
}

TEST(Board, MatchGroupJoinsFlowersAndSeasons) {
    // Kinds up to 34 are their own group. The cases sit on both sides of the borders at 34/35 and
    // 38/39.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},   {34, 34}, {35, 35}, {37, 35},
                                                 {38, 35}, {39, 36}, {40, 36}, {42, 36}};
    for (auto [kind, group] : cases) EXPECT_EQ(MatchGroup(kind), group) << kind;
}
