/*
 * Deals the kinds in a fixed order, each to the first drawn cell still marked; 34 * 4 + 8 tiles
 * fill all 144.
 */
#include "core/deal.h"

namespace {

void PlaceTile(Board& board, GameGenerator& gen, int32_t kind) {
    for (;;) {
        TileIndex t = DrawRandomCell(gen);
        if (InsideGrid(t) && board[t] == CELL_TO_FILL) {
            board[t] = kind;
            return;
        }
    }
}

}  // namespace

uint16_t DealBoard(Board& board, GameGenerator& gen, uint16_t number, uint32_t now) {
    ClearBoard(board);
    MarkTurtleLayout(board);
    if (number == 0) {
        GameSrand(gen, now);
        number = uint16_t(GameRand(gen));
    }
    // Seeds again even after a random choice, so the board follows from the number alone and can
    // be replayed.
    GameSrand(gen, number);
    for (int32_t kind = 1; kind <= 34; ++kind)
        for (int copy = 0; copy < 4; ++copy) PlaceTile(board, gen, kind);
    for (int32_t kind = 35; kind <= LAST_KIND; ++kind) PlaceTile(board, gen, kind);
    return number;
}
