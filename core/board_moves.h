// Taking a pair off the board, putting it back, and the shuffle: the moves
// of a game as changes of the board alone.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/generator.h"

// One removal; the click that completed the pair is `first`.
struct tzMove {
    TileIndex first;
    TileIndex second;
    int32_t firstKind = 0;
    int32_t secondKind = 0;
};

// The removal that leaves n tiles sits in slot n / 2, so the history needs
// no length of its own.
constexpr int HISTORY_SLOTS = FULL_BOARD_TILES / 2;
using MoveHistory = std::array<tzMove, HISTORY_SLOTS>;

// Empties both cells and returns the move that puts them back.
tzMove RemovePair(Board& board, TileIndex first, TileIndex second);

// Puts a removed pair back. A move naming a cell outside the grid (only a
// damaged saved game brings one) leaves the board as it is and returns false.
bool UndoPair(Board& board, const tzMove& move);

// Swaps two occupied cells drawn from the generator, 2 * tilesLeft times.
// The board must hold a tile when tilesLeft is not 0.
void ShuffleBoard(Board& board, GameGenerator& gen, uint32_t tilesLeft);
