// The free tiles sorted into match lines, the order in which the hint walks
// them, and the demo's draw of a pair: functions of the board alone.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/generator.h"

// Free tiles of one match group, in board scan order.
struct TMatchLine {
    int32_t count = 0;
    std::array<TileIndex, 4> tiles{};
};

using MatchLines = std::array<TMatchLine, MATCH_GROUPS>;

constexpr int32_t NO_HINT_FOUND = MATCH_GROUPS;

// Sorts every free tile into its group's line; true when some line holds a pair.
bool BuildMatchLines(const Board& board, MatchLines& lines);

// The free tiles that match the kind, in scan order.
void CollectMatchingFree(const Board& board, TMatchLine& line, int32_t kind);

// The first group after `current` whose line holds a pair, starting over
// from group 0 once; NO_HINT_FOUND when no line holds one.
int32_t NextHintGroup(const MatchLines& lines, int32_t current);

// How many pairs the free tiles make: any two of a line.
uint32_t CountFreePairs(const MatchLines& lines);

// Draws cells from the generator until one is free and has a free partner;
// `pair` gets the first two free tiles of its group. Returns the drawn cell.
// The board must hold a free pair.
TileIndex DrawDemoPair(const Board& board, GameGenerator& gen, TMatchLine& pair);
