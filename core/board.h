// The half-tile grid, tile positions, the turtle heap and the tile kinds.
#pragma once

#include <array>
#include <cstdint>

constexpr int BOARD_WIDTH = 30;   // half-tile columns
constexpr int BOARD_HEIGHT = 16;  // half-tile rows
constexpr int BOARD_LAYERS = 5;   // 0 is the table
constexpr int BOARD_CELLS = BOARD_WIDTH * BOARD_HEIGHT * BOARD_LAYERS;
constexpr int FULL_BOARD_TILES = 144;

constexpr int32_t CELL_EMPTY = 0;
constexpr int32_t CELL_TO_FILL = -1;  // only while a deal runs

constexpr int32_t FIRST_KIND = 1;
constexpr int32_t LAST_KIND = 42;
constexpr int32_t MATCH_GROUPS = 37;  // groups 1..36; index 0 stays unused

struct TileIndex {
    int32_t x = -1;
    int32_t y = -1;
    int32_t z = -1;

    friend bool operator==(const TileIndex&, const TileIndex&) = default;
};

constexpr TileIndex NO_TILE{};

constexpr bool InsideGrid(int x, int y, int z) {
    return x >= 0 && x < BOARD_WIDTH && y >= 0 && y < BOARD_HEIGHT && z >= 0 && z < BOARD_LAYERS;
}
constexpr bool InsideGrid(TileIndex t) { return InsideGrid(t.x, t.y, t.z); }

// Cells are stored x-major; every scan of the board visits them in this order.
constexpr int CellOffset(int x, int y, int z) { return x * BOARD_HEIGHT * BOARD_LAYERS + y * BOARD_LAYERS + z; }

struct Board {
    std::array<int32_t, BOARD_CELLS> cells{};

    int32_t& at(int x, int y, int z) { return cells[CellOffset(x, y, z)]; }
    int32_t at(int x, int y, int z) const { return cells[CellOffset(x, y, z)]; }
    int32_t& operator[](TileIndex t) { return at(t.x, t.y, t.z); }
    int32_t operator[](TileIndex t) const { return at(t.x, t.y, t.z); }
};

// Calls fn(x, y, z) for every cell in storage order.
template <typename Fn>
void ForEachCell(Fn&& fn) {
    for (int x = 0; x < BOARD_WIDTH; ++x)
        for (int y = 0; y < BOARD_HEIGHT; ++y)
            for (int z = 0; z < BOARD_LAYERS; ++z) fn(x, y, z);
}

// The 144 origins of the turtle heap, layer by layer.
extern const std::array<TileIndex, FULL_BOARD_TILES> TurtleLayout;

void ClearBoard(Board& board);
void MarkTurtleLayout(Board& board);

// Kinds 1..34 are their own group; the flowers 35..38 form group 35 and the
// seasons 39..42 group 36.
constexpr int32_t MatchGroup(int32_t kind) {
    if (kind >= 39) return 36;
    if (kind >= 35) return 35;
    return kind;
}
