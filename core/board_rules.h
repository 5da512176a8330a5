// When a tile is free and which kinds make a pair: questions of the board
// alone, cheap enough to ask at every step of a search.
#pragma once

#include <cstdint>

#include "core/board.h"

// A tile on the next layer up overlaps it.
bool IsTileCovered(const Board& board, TileIndex tile);

// Nothing on the next layer up overlaps it, and one of its sides is open.
bool IsTileFree(const Board& board, TileIndex tile);

constexpr bool TilesMatch(int32_t kindA, int32_t kindB) { return MatchGroup(kindA) == MatchGroup(kindB); }
