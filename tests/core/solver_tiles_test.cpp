// The solver's own freeness and matching against the board's rules, tile by
// tile, on real deals as they are played down and shuffled.
#include <gtest/gtest.h>

#include "core/solver/solver_tiles.h"
#include "tests/core/solver_positions.h"

namespace {

// Reads the board into solver tiles and compares each answer with the board's rules. A failed
// ASSERT leaves only this helper; the calling test goes on to its next board.
void ExpectAgreement(const Board& board, const std::string& where) {
    SolverTiles tiles;
    ASSERT_TRUE(ReadSolverTiles(board, tiles)) << where;
    ASSERT_EQ(uint32_t(tiles.count), CountTiles(board)) << where;
    for (int i = 0; i < tiles.count; ++i) {
        const TileIndex a = tiles.where[size_t(i)];
        ASSERT_EQ(tiles.kind[size_t(i)], board[a]) << where;
        EXPECT_EQ(SolverTileFree(tiles, tiles.all, i), IsTileFree(board, a)) << where << " tile " << i;
        // Equal groups must mean exactly that two tiles match, even when their kinds differ:
        // flowers 35 and 38 share a group, flower 35 and season 39 do not. Each tile is also
        // compared with itself.
        for (int j = 0; j < tiles.count; ++j)
            EXPECT_EQ(tiles.group[size_t(i)] == tiles.group[size_t(j)],
                      TilesMatch(board[a], board[tiles.where[size_t(j)]]))
                << where << " tiles " << i << ", " << j;
    }
}

TEST(SolverTiles, FreenessAndMatchingAgreeWithTheBoardRules) {
    for (uint16_t number : {1, 2, 117, 65535}) {
        // At 144 nothing is removed, so the first round checks the untouched deal.
        for (uint32_t left : {144u, 120u, 80u, 40u, 10u}) {
            Board board = PlayedDown(number, left);
            ExpectAgreement(board, "game " + std::to_string(number) + " at " + std::to_string(left));
            ExpectAgreement(Shuffled(board, left),
                            "shuffled game " + std::to_string(number) + " at " + std::to_string(left));
        }
    }
}

TEST(SolverTiles, RemovingTilesKeepsAgreeing) {
    Board board = Dealt(7);
    SolverTiles tiles;
    ASSERT_TRUE(ReadSolverTiles(board, tiles));
    // The tiles are read once; from here on only this mask tells the solver which are still there.
    TileMask present = tiles.all;
    // Takes tiles off one by one in numbering order, pairs or not.
    for (int i = 0; i < tiles.count; i += 3) {
        // The mask and the board must lose the same tile together, or the two rules would judge
        // different positions. Taking every third tile, free or not, also gives positions that
        // play could not reach.
        present.reset(i);
        board[tiles.where[size_t(i)]] = CELL_EMPTY;
        for (int t = 0; t < tiles.count; ++t) {
            if (!present.test(t)) continue;
            ASSERT_EQ(SolverTileFree(tiles, present, t), IsTileFree(board, tiles.where[size_t(t)])) << t;
        }
    }
}

TEST(SolverTiles, BoardsBeyondTheCapacityAreRefused) {
    Board board;
    int laid = 0;
    ForEachCell([&](int x, int y, int z) {
        // The `<=` lays one tile more than the capacity. Kinds run from 1 to 34 and start over:
        // tile 33 gets 34, tile 34 gets 1.
        if (laid <= SOLVER_MAX_TILES) board.at(x, y, z) = 1 + laid++ % 34;
    });
    SolverTiles tiles;
    EXPECT_FALSE(ReadSolverTiles(board, tiles));
    // A board that cannot be read is left undecided, not called unwinnable.
    EXPECT_EQ(SolveBoard(board).verdict, Verdict::unknown);
}

}  // namespace
