/*
 * Writes out the heap as rows of tile origins, fixed once in a table, from which boards are marked
 * for a deal.
 */
#include "core/board.h"

namespace {

std::array<TileIndex, FULL_BOARD_TILES> BuildTurtle() {
    std::array<TileIndex, FULL_BOARD_TILES> tiles{};
    int n = 0;
    // Steps by 2 because a tile spans two half-columns, both ends included: 2 to 24 gives 12
    // tiles. The rows must add up to exactly 144 (87 + 36 + 16 + 4 + 1).
    auto row = [&](int z, int y, int firstX, int lastX) {
        for (int x = firstX; x <= lastX; x += 2) tiles[n++] = TileIndex{x, y, z};
    };
    for (int y : {0, 6, 8, 14}) row(0, y, 2, 24);
    for (int y : {2, 12}) row(0, y, 6, 20);
    for (int y : {4, 10}) row(0, y, 4, 22);
    for (int x : {0, 26, 28}) row(0, 7, x, x);  // the end pieces
    for (int y = 2; y <= 12; y += 2) row(1, y, 8, 18);
    for (int y = 4; y <= 10; y += 2) row(2, y, 10, 16);
    for (int y : {6, 8}) row(3, y, 12, 14);
    row(4, 7, 13, 13);  // the top tile
    return tiles;
}

}  // namespace

const std::array<TileIndex, FULL_BOARD_TILES> TurtleLayout = BuildTurtle();

void ClearBoard(Board& board) { board.cells.fill(CELL_EMPTY); }

void MarkTurtleLayout(Board& board) {
    for (TileIndex t : TurtleLayout) board[t] = CELL_TO_FILL;
}
