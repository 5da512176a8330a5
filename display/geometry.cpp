/*
 * Turns a client area and a tile set's proportions into pixel sizes, and maps between board cells
 * and pixels. ComputeLayout fills a BoardGeometry that the other functions only read, so painting
 * and clicks agree while they share one. CellToFrame places a tile's box, FaceRect adds the depth
 * and the bar offset, and HitTest undoes both.
 */
#include "display/geometry.h"

#include <algorithm>
#include <array>

namespace {

int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

BoardGeometry ComputeLayout(const LayoutInput& in) {
    BoardGeometry g;
    const int64_t w = in.clientWidth;
    int64_t h = in.clientHeight;
    if (in.statusBarOn) h -= in.statusBarHeight;
    if (in.toolBarOn) {
        g.originY = in.toolBarHeight - 1;
        h -= in.toolBarHeight;
    }
    // At least 5 pixels: a height of 900 gives 10, while 400 would give 4 and gets 5.
    const int64_t depth = std::max<int64_t>(h / 90, 5);
    const int64_t tileHeight = (h - BOARD_LAYERS * depth) * 2 / (BOARD_HEIGHT + 1);
    const int64_t widthLimit = (w - BOARD_LAYERS * depth) * 2 / (BOARD_WIDTH + 1);
    // A broken native height must not divide by zero; the set's loader
    // refuses such sets, so this only guards the window's first sizes.
    const int64_t nativeHeight = in.nativeHeight > 0 ? in.nativeHeight : 1;
    // Two pixels stay out of the proportion: height 62 with a native 30 x 40 gives 60 * 30 / 40 +
    // 2 = 47.
    const int64_t aspectWidth = (tileHeight - 2) * in.nativeWidth / nativeHeight + 2;
    const int64_t tileWidth = aspectWidth < widthLimit ? aspectWidth : widthLimit;

    g.tileDepth = ClampToInt32(depth);
    g.tileHeight = ClampToInt32(tileHeight);
    g.tileWidth = ClampToInt32(tileWidth);
    g.originX = ClampToInt32((w - BOARD_WIDTH / 2 * tileWidth - BOARD_LAYERS * depth) / 2);
    g.boardWidth = ClampToInt32(w);
    g.boardHeight = ClampToInt32(h);
    return g;
}

Rect BoardArea(const BoardGeometry& g) { return {0, g.originY, g.boardWidth, g.originY + g.boardHeight}; }

FramePoint CellToFrame(const BoardGeometry& g, TileIndex t) {
    // Each layer up moves a tile right and up by one depth.
    const int64_t sx = g.originX + int64_t(g.tileWidth) * t.x / 2 + int64_t(g.tileDepth) * t.z;
    const int64_t sy = int64_t(g.tileHeight) * t.y / 2 + int64_t(g.tileDepth) * (BOARD_LAYERS - t.z);
    return {ClampToInt32(sx), ClampToInt32(sy)};
}

Rect FaceRect(const BoardGeometry& g, TileIndex t) {
    const FramePoint s = CellToFrame(g, t);
    const int32_t left = s.x + g.tileDepth, top = s.y + g.originY;
    return {left, top, left + g.tileWidth, top + g.tileHeight};
}

TileIndex HitTest(const BoardGeometry& g, const Board& board, int32_t px, int32_t py) {
    // A window too small for the layers' depth gives sizes of zero or less, which must not reach
    // the divisions below.
    if (g.tileWidth <= 0 || g.tileHeight <= 0) return NO_TILE;
    // Top layer first, since a higher tile covers those beneath it.
    for (int z = BOARD_LAYERS - 1; z >= 0; --z) {
        const int64_t X = 2 * (int64_t(px) - g.originX - int64_t(g.tileDepth) * (z + 1));
        const int64_t Y = 2 * (int64_t(py) - g.originY - int64_t(g.tileDepth) * (BOARD_LAYERS - z));
        const int64_t cx = X / g.tileWidth;
        const int64_t cy = Y / g.tileHeight;
        if (cx < 0 || cx >= BOARD_WIDTH || cy < 0 || cy >= BOARD_HEIGHT) continue;
        // A tile covers two by two cells, so its origin may lie one cell left of or above the
        // point's. With width 40, a point 50 pixels in is in cell 2, which tiles starting at 2 or
        // 1 cover.
        const std::array<TileIndex, 4> candidates{{{int32_t(cx), int32_t(cy), z},
                                                   {int32_t(cx - 1), int32_t(cy), z},
                                                   {int32_t(cx), int32_t(cy - 1), z},
                                                   {int32_t(cx - 1), int32_t(cy - 1), z}}};
        for (const TileIndex& t : candidates)
            if (t.x >= 0 && t.y >= 0 && board[t] != CELL_EMPTY) return t;
    }
    return NO_TILE;
}
