/*
 * Changes the board one pair at a time: a removal hands back the kinds it erased, undo writes them
 * back, and the shuffle swaps kinds between occupied cells, so the heap keeps its shape.
 */
#include "core/board_moves.h"

#include <utility>

namespace {

TileIndex DrawOccupiedCell(const Board& board, GameGenerator& gen) {
    for (;;) {
        const TileIndex t = DrawRandomCell(gen);
        if (InsideGrid(t) && board[t] != CELL_EMPTY) return t;
    }
}

}  // namespace

tzMove RemovePair(Board& board, TileIndex first, TileIndex second) {
    const tzMove move{first, second, board[first], board[second]};
    board[first] = CELL_EMPTY;
    board[second] = CELL_EMPTY;
    return move;
}

bool UndoPair(Board& board, const tzMove& move) {
    // Both positions are tested before either is written, so a refused move never restores half a
    // pair.
    if (!InsideGrid(move.first) || !InsideGrid(move.second)) return false;
    board[move.first] = move.firstKind;
    board[move.second] = move.secondKind;
    return true;
}

void ShuffleBoard(Board& board, GameGenerator& gen, uint32_t tilesLeft) {
    for (uint32_t i = 0; i < 2 * tilesLeft; ++i) {
        const TileIndex a = DrawOccupiedCell(board, gen);
        // May be the same cell as `a`; that swap changes nothing but still counts.
        const TileIndex b = DrawOccupiedCell(board, gen);
        std::swap(board[a], board[b]);
    }
}
