// Where the keyboard's focus goes on the board: functions of the board alone.
// The moves along rows and columns visit only the tiles on top, the ones no
// tile overlaps from above, since those are the ones the player sees whole.
#pragma once

#include "core/board.h"

enum class FocusMove {
    Left,          // the nearest tile on top to the left in the row, at any height
    Right,         // the same to the right
    Up,            // the nearest tile on top above: one in the same column if any
    Down,          // the same below
    LayerUp,       // the tile one layer up that overlaps this one
    LayerDown,     // the tile one layer down that this one overlaps
    RowStart,      // the leftmost tile on top in the row
    RowEnd,        // the rightmost
    NextFree,      // the next free tile in board scan order, wrapping round
    PreviousFree,  // the previous one
};

// The tile the move reaches, or `from` itself when there is none that way.
// Ties go to the tile that comes first in scan order.
TileIndex MoveFocus(const Board& board, TileIndex from, FocusMove move);

// The first free tile in scan order; NO_TILE on an empty board (any other
// board has one: the leftmost tile of the top layer is open on its left).
TileIndex FirstFreeTile(const Board& board);

// `from` while it still holds a tile; otherwise the nearest tile on top,
// a layer counting as far as a tile's width. A position off the grid gives
// the first free tile.
TileIndex NearestTile(const Board& board, TileIndex from);
