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

bool Covered(const Board& board, int x, int y, int z) {
    if (z + 1 >= BOARD_LAYERS) return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (InsideGrid(x + dx, y + dy, z + 1) && board.at(x + dx, y + dy, z + 1) != CELL_EMPTY) return true;
    return false;
}

}  // namespace

bool IsTileFree(const Board& board, TileIndex t) {
    if (board[t] == CELL_EMPTY) return false;
    if (Covered(board, t.x, t.y, t.z)) return false;
    return !SideBlocked(board, t.x - 2, t.y, t.z) || !SideBlocked(board, t.x + 2, t.y, t.z);
}
