/*
 * Numbers the tiles of a board and works out, once per position, the masks the search reads
 * instead of the grid. Tiles are numbered in the order ForEachCell visits the cells, and a table
 * from cell to tile number then turns offsets around a tile into neighbours. The later steps feed
 * on the earlier ones: `holds` mirrors `above`, `left` and `right`, the lists are cut from
 * `holds`, `over` mirrors `under`, and `mates` needs the groups and both of those.
 */
#include "core/solver/solver_tiles.h"

#include <map>

#include "core/board_rules.h"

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
    // `tiles` is left half filled here: numbers, cells and kinds, but no groups or masks.
    if (!fits) return false;

    // Kinds that match share a group, whatever the cell holds.
    std::map<int32_t, uint8_t> groups;
    for (int i = 0; i < tiles.count; ++i) {
        const int32_t g = MatchGroup(tiles.kind[size_t(i)]);
        // The size is read before the insertion, so new groups get 0, 1, 2 and so on; for a known
        // group emplace adds nothing and `it` points at the old entry.
        const auto [it, added] = groups.emplace(g, uint8_t(groups.size()));
        tiles.group[size_t(i)] = it->second;
        tiles.groupTiles[it->second].set(i);
        tiles.all.set(i);
    }
    tiles.groupCount = int(groups.size());

    // Each tile stands on its origin cell, so its neighbours are found by
    // looking at the cells around it.
    std::array<int16_t, BOARD_CELLS> tileAt;
    tileAt.fill(-1);
    for (int i = 0; i < tiles.count; ++i) {
        const TileIndex a = tiles.where[size_t(i)];
        tileAt[size_t(CellOffset(a.x, a.y, a.z))] = int16_t(i);
    }
    // A neighbour's origin may sit one row up or down and still touch, so three rows are tried.
    auto mark = [&](int i, int x, int y, int z, TileMask& into) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (!InsideGrid(x, y + dy, z)) continue;
            const int j = tileAt[size_t(CellOffset(x, y + dy, z))];
            if (j < 0) continue;
            into.set(j);
            tiles.holds[size_t(j)].set(i);
        }
    };
    for (int i = 0; i < tiles.count; ++i) {
        const TileIndex a = tiles.where[size_t(i)];
        for (int dx = -1; dx <= 1; ++dx) mark(i, a.x + dx, a.y, a.z + 1, tiles.above[size_t(i)]);
        mark(i, a.x - 2, a.y, a.z, tiles.left[size_t(i)]);
        mark(i, a.x + 2, a.y, a.z, tiles.right[size_t(i)]);
    }
    int entries = 0;
    for (int t = 0; t < tiles.count; ++t) {
        tiles.heldStart[size_t(t)] = uint16_t(entries);
        ForEachTile(tiles.holds[size_t(t)], [&](int u) {
            const int side = tiles.above[size_t(u)].test(t)  ? HELD_ABOVE
                             : tiles.left[size_t(u)].test(t) ? HELD_LEFT
                                                             : HELD_RIGHT;
            // Tile 5 with `t` at its left is stored as 5 * 4 + 1 = 21. A tile holds at most nine
            // tiles below it and three at each side, hence the 15 entries per tile in the list.
            tiles.heldList[size_t(entries++)] = uint16_t(u * 4 + side);
        });
    }
    // The extra entry closes the last tile's range.
    tiles.heldStart[size_t(tiles.count)] = uint16_t(entries);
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
    // Of two tiles where one lies over the other, the lower is never free while the upper is
    // there, so they cannot go as a pair.
    for (int t = 0; t < tiles.count; ++t) {
        TileMask& mates = tiles.mates[std::size_t(t)];
        mates = tiles.groupTiles[tiles.group[std::size_t(t)]];
        mates.remove(tiles.under[std::size_t(t)]);
        mates.remove(tiles.over[std::size_t(t)]);
        mates.reset(t);
    }
    return true;
}
