// Bare boards for the tests of the board functions: a numbered deal, and
// the count of tiles on a board.
#pragma once

#include <cstdint>

#include "core/deal.h"

inline Board Dealt(uint16_t number) {
    Board board;
    GameGenerator gen;
    DealBoard(board, gen, number, 0);
    return board;
}

inline uint32_t CountTiles(const Board& board) {
    uint32_t tiles = 0;
    for (int32_t cell : board.cells) tiles += cell != CELL_EMPTY;
    return tiles;
}
