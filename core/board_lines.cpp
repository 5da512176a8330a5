/*
 * Sorts the free tiles into lines by match group and answers the hint's and the demo's questions
 * from them. BuildMatchLines must run before NextHintGroup or CountFreePairs can read its lines.
 * DrawDemoPair collects its own line instead.
 */
#include "core/board_lines.h"

#include <algorithm>

#include "core/board_rules.h"

namespace {

void Append(TMatchLine& line, TileIndex t) {
    if (line.count < int32_t(line.tiles.size())) line.tiles[line.count++] = t;
}

int32_t FindHintGroup(const MatchLines& lines, int32_t from) {
    for (int32_t group = from; group < MATCH_GROUPS; ++group)
        if (lines[group].count >= 2) return group;
    return NO_HINT_FOUND;
}

}  // namespace

bool BuildMatchLines(const Board& board, MatchLines& lines) {
    for (TMatchLine& line : lines) line.count = 0;
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        const int32_t kind = board[t];
        // The range check keeps the index in 1..36; CELL_TO_FILL would give -1.
        if (kind >= FIRST_KIND && kind <= LAST_KIND && IsTileFree(board, t)) Append(lines[MatchGroup(kind)], t);
    });
    for (const TMatchLine& line : lines)
        if (line.count >= 2) return true;
    return false;
}

void CollectMatchingFree(const Board& board, TMatchLine& line, int32_t kind) {
    line.count = 0;
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        const int32_t cell = board[t];
        if (cell != CELL_EMPTY && TilesMatch(cell, kind) && IsTileFree(board, t)) Append(line, t);
    });
}

int32_t NextHintGroup(const MatchLines& lines, int32_t current) {
    const int32_t group = FindHintGroup(lines, current + 1);
    // From group 36 or NO_HINT_FOUND the first search covers nothing, so the walk restarts at 0.
    return group == NO_HINT_FOUND ? FindHintGroup(lines, 0) : group;
}

uint32_t CountFreePairs(const MatchLines& lines) {
    uint32_t pairs = 0;
    for (const TMatchLine& line : lines) {
        const uint32_t n = uint32_t(std::clamp(line.count, 0, int32_t(line.tiles.size())));
        // Four tiles make 4 * 3 / 2 = 6 pairs; for n = 0 the wrapped n - 1 is multiplied by 0.
        pairs += n * (n - 1) / 2;
    }
    return pairs;
}

TileIndex DrawDemoPair(const Board& board, GameGenerator& gen, TMatchLine& pair) {
    for (;;) {
        const TileIndex drawn = DrawRandomCell(gen);
        if (!InsideGrid(drawn) || !IsTileFree(board, drawn)) continue;
        CollectMatchingFree(board, pair, board[drawn]);
        if (pair.count < 2) continue;
        // Cuts to the first two in scan order, so a tile drawn as third or fourth is not in the
        // pair.
        pair.count = 2;
        return drawn;
    }
}
