// The faces shown inverted over the board, read from the game: the hint's
// group while a hint is on show, the solver's pair, the selection, and the
// right button's line (the demo's pair in the demo). Groups of fewer than two
// tiles are not marked. A tile in two marks is listed twice, and so shows as
// it is.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/board.h"
#include "core/game.h"

struct MarkedTiles {
    std::array<TileIndex, 11> tiles{};  // 4 + 2 + 1 + 4
    size_t count = 0;

    std::span<const TileIndex> Tiles() const { return {tiles.data(), count}; }
    friend bool operator==(const MarkedTiles&, const MarkedTiles&) = default;
};

MarkedTiles MarksOf(const Game& g);
