#include "core/board_focus.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/board_rules.h"

namespace {

using Cost = std::array<int, 3>;  // compared in order: the first that differs decides

bool OnTop(const Board& board, TileIndex t) { return board[t] != CELL_EMPTY && !IsTileCovered(board, t); }

// Two tiles share a row (or a column) when their spans of two half-cells overlap.
bool Overlap(int a, int b) { return std::abs(a - b) <= 1; }

// The tile the cost function accepts at the lowest cost; the first in scan order on a tie.
template <typename CostOf>
TileIndex Cheapest(const Board& board, CostOf&& costOf) {
    TileIndex best = NO_TILE;
    Cost bestCost{};
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        if (board[t] == CELL_EMPTY) return;
        const std::optional<Cost> cost = costOf(t);
        if (cost && (best == NO_TILE || *cost < bestCost)) {
            best = t;
            bestCost = *cost;
        }
    });
    return best;
}

// Along the row: the nearest in x on that side, then the closest row.
TileIndex AlongRow(const Board& board, TileIndex from, int side) {
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        const int dx = (t.x - from.x) * side;
        if (dx <= 0 || !Overlap(t.y, from.y) || !OnTop(board, t)) return {};
        return Cost{dx, std::abs(t.y - from.y), 0};
    });
}

// The row's end on that side, `from` included.
TileIndex RowEnd(const Board& board, TileIndex from, int side) {
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        if (!Overlap(t.y, from.y) || !OnTop(board, t)) return {};
        return Cost{-t.x * side, std::abs(t.y - from.y), 0};
    });
}

// Straight above or below when a tile shares the column; otherwise the
// nearest tile that way.
TileIndex AcrossRows(const Board& board, TileIndex from, int side) {
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        const int dy = (t.y - from.y) * side, dx = t.x - from.x;
        if (dy <= 0 || !OnTop(board, t)) return {};
        if (Overlap(t.x, from.x)) return Cost{0, dy, std::abs(dx)};
        return Cost{1, dx * dx + dy * dy, 0};
    });
}

TileIndex AcrossLayers(const Board& board, TileIndex from, int side) {
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        if (t.z != from.z + side || !Overlap(t.x, from.x) || !Overlap(t.y, from.y)) return {};
        const int dx = t.x - from.x, dy = t.y - from.y;
        return Cost{dx * dx + dy * dy, 0, 0};
    });
}

// Free tiles by their distance in scan order, counted the way the move goes.
TileIndex NextFreeTile(const Board& board, TileIndex from, int side) {
    const int start = InsideGrid(from) ? CellOffset(from.x, from.y, from.z) : (side > 0 ? -1 : BOARD_CELLS);
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        const int offset = CellOffset(t.x, t.y, t.z);
        if (offset == start || !IsTileFree(board, t)) return {};
        return Cost{((offset - start) * side + BOARD_CELLS) % BOARD_CELLS, 0, 0};
    });
}

TileIndex Reached(const Board& board, TileIndex from, FocusMove move) {
    switch (move) {
        case FocusMove::NextFree: return NextFreeTile(board, from, 1);
        case FocusMove::PreviousFree: return NextFreeTile(board, from, -1);
        default: break;
    }
    if (!InsideGrid(from)) return NO_TILE;
    switch (move) {
        case FocusMove::Left: return AlongRow(board, from, -1);
        case FocusMove::Right: return AlongRow(board, from, 1);
        case FocusMove::Up: return AcrossRows(board, from, -1);
        case FocusMove::Down: return AcrossRows(board, from, 1);
        case FocusMove::LayerUp: return AcrossLayers(board, from, 1);
        case FocusMove::LayerDown: return AcrossLayers(board, from, -1);
        case FocusMove::RowStart: return RowEnd(board, from, -1);
        case FocusMove::RowEnd: return RowEnd(board, from, 1);
        default: return NO_TILE;
    }
}

}  // namespace

TileIndex MoveFocus(const Board& board, TileIndex from, FocusMove move) {
    const TileIndex reached = Reached(board, from, move);
    return reached == NO_TILE ? from : reached;
}

TileIndex FirstFreeTile(const Board& board) {
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        if (!IsTileFree(board, t)) return {};
        return Cost{};
    });
}

TileIndex NearestTile(const Board& board, TileIndex from) {
    if (!InsideGrid(from)) return FirstFreeTile(board);
    if (board[from] != CELL_EMPTY) return from;
    return Cheapest(board, [&](TileIndex t) -> std::optional<Cost> {
        if (!OnTop(board, t)) return {};
        const int dx = t.x - from.x, dy = t.y - from.y, dz = 2 * (t.z - from.z);
        return Cost{dx * dx + dy * dy + dz * dz, 0, 0};
    });
}
