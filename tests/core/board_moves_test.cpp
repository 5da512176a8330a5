// Removing and putting back pairs, and the shuffle, on boards alone.
#include <gtest/gtest.h>

#include <array>

#include "core/board_lines.h"
#include "core/board_moves.h"
#include "tests/core/boards.h"

// Checks that taking a pair off, putting it back and shuffling change just the cells they should.
// RemovePair returns a move that keeps both positions and both kinds, and UndoPair needs nothing
// else to restore them. The caller owns the history and picks the slot from the number of tiles
// left, so the long test keeps that count in step with the board.
TEST(RemovePair, EmptiesBothCellsAndReturnsWhatWasThere) {
    Board board;
    board.at(0, 0, 0) = 35;
    board.at(8, 0, 0) = 38;
    board.at(16, 0, 0) = 5;
    const tzMove move = RemovePair(board, {8, 0, 0}, {0, 0, 0});
    EXPECT_EQ(move.first, (TileIndex{8, 0, 0}));
    EXPECT_EQ(move.second, (TileIndex{0, 0, 0}));
    EXPECT_EQ(move.firstKind, 38);
    EXPECT_EQ(move.secondKind, 35);
    EXPECT_EQ(CountTiles(board), 1u);
    EXPECT_EQ(board.at(16, 0, 0), 5);
}

// Every deal played down as far as its free pairs go, then taken back move
// by move, is the deal again at every step on the way.
TEST(UndoPair, TakingEveryMoveBackRestoresEachBoardOnTheWay) {
    for (uint16_t number : {1, 2, 3, 100, 65535}) {
        Board board = Dealt(number);
        std::array<Board, HISTORY_SLOTS + 1> boards;
        MoveHistory history{};
        uint32_t tilesLeft = FULL_BOARD_TILES;
        MatchLines lines;
        while (BuildMatchLines(board, lines)) {
            // The board is filed under the count before the removal and the move under the count
            // after it. From 144 tiles the deal goes to boards[72] and the first move to
            // history[71], which is why boards has one slot more than the history.
            boards[tilesLeft / 2] = board;
            const TMatchLine& line = lines[NextHintGroup(lines, 0)];
            tilesLeft -= 2;
            history[tilesLeft / 2] = RemovePair(board, line.tiles[0], line.tiles[1]);
            ASSERT_EQ(CountTiles(board), tilesLeft);
        }
        // A deal with no removal would skip the undo loop and pass without testing anything.
        ASSERT_LT(tilesLeft, FULL_BOARD_TILES) << number;
        while (tilesLeft < FULL_BOARD_TILES) {
            ASSERT_TRUE(UndoPair(board, history[tilesLeft / 2]));
            tilesLeft += 2;
            ASSERT_EQ(board.cells, boards[tilesLeft / 2].cells) << number << " at " << tilesLeft;
        }
    }
}

TEST(UndoPair, AMoveOutsideTheGridLeavesTheBoardAlone) {
    const Board deal = Dealt(1);
    // Each coordinate has to be checked by itself. (2,16,0) has the offset 2*80 + 16*5 = 240,
    // which is also the valid cell (3,0,0). Where the other half of a move is valid it would put a
    // 1 on (2,0,0), where this deal has another kind, so a half-done undo shows up.
    for (const tzMove& move : {tzMove{}, tzMove{{2, 0, 0}, {30, 0, 0}, 1, 1}, tzMove{{-1, 7, 0}, {2, 0, 0}, 1, 1},
                               tzMove{{2, 0, 0}, {2, 16, 0}, 1, 1}, tzMove{{2, 0, 5}, {2, 0, 0}, 1, 1}}) {
        Board board = deal;
        EXPECT_FALSE(UndoPair(board, move));
        EXPECT_EQ(board.cells, deal.cells);
    }
}

TEST(ShuffleBoard, KeepsTheHeapAndItsKindsAndDrawsOnlyWhileTilesAreLeft) {
    for (uint16_t number : {1, 7}) {
        const Board deal = Dealt(number);
        Board board = deal;
        GameGenerator gen;
        GameSrand(gen, number);
        ShuffleBoard(board, gen, FULL_BOARD_TILES);
        EXPECT_GE(gen.draws, 6u * 2 * FULL_BOARD_TILES);  // two cells of three draws per exchange, at least
        EXPECT_NE(board.cells, deal.cells);
        std::array<int, LAST_KIND + 1> kinds{};
        ForEachCell([&](int x, int y, int z) {
            EXPECT_EQ(deal.at(x, y, z) != CELL_EMPTY, board.at(x, y, z) != CELL_EMPTY);
            ++kinds[size_t(board.at(x, y, z))];
        });
        // 34 kinds four times and 8 kinds once make the 144 tiles. kinds[0] counts the empty cells
        // and is left out.
        for (int32_t kind = FIRST_KIND; kind <= LAST_KIND; ++kind) EXPECT_EQ(kinds[size_t(kind)], kind <= 34 ? 4 : 1);
    }

    Board empty;
    GameGenerator gen;
    ShuffleBoard(empty, gen, 0);
    EXPECT_EQ(gen.draws, 0u);
}
