// The board's pixel layout in the window: tile sizes from the board area,
// the pixel position of every cell, and the tile under a point.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "platform/gdi/rect.h"

struct BoardGeometry {
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    int32_t originX = 0;
    int32_t originY = 0;  // client y of the board area's top edge
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileDepth = 0;
};

// What the layout reads. A bar height of 0 stands for a bar that is off.
struct LayoutInput {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t toolBarHeight = 0;
    int32_t statusBarHeight = 0;
    bool toolBarOn = false;
    bool statusBarOn = false;
    int32_t nativeWidth = 1;  // the tile set's TileWidth : TileHeight
    int32_t nativeHeight = 1;
};

BoardGeometry ComputeLayout(const LayoutInput& input);

// Frame coordinates: the board area's top-left corner is (0, 0).
struct FramePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The board area in client coordinates.
Rect BoardArea(const BoardGeometry& g);

// Where the tile box of a tile with this origin begins.
FramePoint CellToFrame(const BoardGeometry& g, TileIndex tile);
// The face of a tile with this origin in client coordinates: the box less
// its sides, where marks, the keyboard's ring and clicks fall.
Rect FaceRect(const BoardGeometry& g, TileIndex tile);

// The tile whose face lies under the client point, or NO_TILE.
TileIndex HitTest(const BoardGeometry& g, const Board& board, int32_t px, int32_t py);
