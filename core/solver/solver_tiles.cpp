#include "core/solver/solver_tiles.h"

#include <map>

#include "core/board_rules.h"

namespace {

bool Near(int a, int b) { return a - b >= -1 && a - b <= 1; }

}  // namespace

bool ReadSolverTiles(const Board& board, SolverTiles& tiles) {
    tiles = SolverTiles{};
    bool fits = true;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) == CELL_EMPTY) return;
        if (tiles.count == SOLVER_MAX_TILES) {
            fits = false;
            return;
        }
        tiles.where[size_t(tiles.count)] = TileIndex{x, y, z};
        tiles.kind[size_t(tiles.count)] = board.at(x, y, z);
        ++tiles.count;
    });
    if (!fits) return false;

    // Kinds that match share a group, whatever the cell holds.
    std::map<int32_t, uint8_t> groups;
    for (int i = 0; i < tiles.count; ++i) {
        const int32_t g = MatchGroup(tiles.kind[size_t(i)]);
        const auto [it, added] = groups.emplace(g, uint8_t(groups.size()));
        tiles.group[size_t(i)] = it->second;
        tiles.groupTiles[it->second].set(i);
        tiles.all.set(i);
    }
    tiles.groupCount = int(groups.size());

    for (int i = 0; i < tiles.count; ++i) {
        const TileIndex a = tiles.where[size_t(i)];
        for (int j = 0; j < tiles.count; ++j) {
            const TileIndex b = tiles.where[size_t(j)];
            const bool covers = b.z == a.z + 1 && Near(b.x, a.x) && Near(b.y, a.y);
            const bool leftOf = b.z == a.z && Near(b.y, a.y) && b.x == a.x - 2;
            const bool rightOf = b.z == a.z && Near(b.y, a.y) && b.x == a.x + 2;
            if (covers) tiles.above[size_t(i)].set(j);
            if (leftOf) tiles.left[size_t(i)].set(j);
            if (rightOf) tiles.right[size_t(i)].set(j);
            if (covers || leftOf || rightOf) tiles.holds[size_t(j)].set(i);
        }
    }
    // Lower layers first, so a covered tile's own list is complete when read.
    for (int z = 1; z < BOARD_LAYERS; ++z)
        for (int i = 0; i < tiles.count; ++i) {
            if (tiles.where[size_t(i)].z != z - 1) continue;
            ForEachTile(tiles.above[size_t(i)], [&](int u) {
                tiles.under[size_t(u)].set(i);
                tiles.under[size_t(u)] |= tiles.under[size_t(i)];
            });
        }
    for (int u = 0; u < tiles.count; ++u)
        ForEachTile(tiles.under[std::size_t(u)], [&](int t) { tiles.over[std::size_t(t)].set(u); });
    for (int t = 0; t < tiles.count; ++t) {
        TileMask& mates = tiles.mates[std::size_t(t)];
        mates = tiles.groupTiles[tiles.group[std::size_t(t)]];
        mates.remove(tiles.under[std::size_t(t)]);
        mates.remove(tiles.over[std::size_t(t)]);
        mates.reset(t);
    }
    return true;
}
