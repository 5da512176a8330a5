/*
 * Answers whether a tile can be taken by looking at the cells around its origin, where any
 * neighbouring tile must have its own origin.
 */
#include "core/board_rules.h"

namespace {

bool SideBlocked(const Board& board, int x, int y, int z) {
    if (x < 0 || x >= BOARD_WIDTH) return false;
    for (int dy = -1; dy <= 1; ++dy) {
        int ny = y + dy;
        if (ny >= 0 && ny < BOARD_HEIGHT && board.at(x, ny, z) != CELL_EMPTY) return true;
    }
    return false;
}

}  // namespace

bool IsTileCovered(const Board& board, TileIndex t) {
    if (t.z + 1 >= BOARD_LAYERS) return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (InsideGrid(t.x + dx, t.y + dy, t.z + 1) && board.at(t.x + dx, t.y + dy, t.z + 1) != CELL_EMPTY)
                return true;
    return false;
}

bool IsTileFree(const Board& board, TileIndex t) {
    if (board[t] == CELL_EMPTY) return false;
    if (IsTileCovered(board, t)) return false;
    // For a tile at x = 10 the sides are columns 8 and 12, rows y - 1 to y + 1, so a neighbour
    // shifted by half a row blocks too. A column off the grid counts as open.
    return !SideBlocked(board, t.x - 2, t.y, t.z) || !SideBlocked(board, t.x + 2, t.y, t.z);
}
