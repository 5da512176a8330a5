/*
 * Gathers the tiles to mark from the game's present state into one fixed-size list, group after
 * group, without changing the game.
 */
#include "core/marked_tiles.h"

#include <algorithm>

namespace {

void AddGroup(MarkedTiles& marked, const TMatchLine& line) {
    if (line.count < 2) return;
    const size_t count = std::min(size_t(line.count), line.tiles.size());
    for (size_t i = 0; i < count; ++i) marked.tiles[marked.count++] = line.tiles[i];
}

}  // namespace

MarkedTiles MarksOf(const Game& g) {
    MarkedTiles marked;
    if (g.paused()) return marked;  // the board shows no tile to mark
    // The index must be known not to be negative before the cast, which would turn -1 into a huge
    // number.
    if (g.state() == GameState::Hint && g.hintIndex() >= 0 && size_t(g.hintIndex()) < g.matchLines().size())
        AddGroup(marked, g.matchLines()[size_t(g.hintIndex())]);
    if (g.solverPairShown()) AddGroup(marked, g.solverPair());
    if (g.hasSelection()) marked.tiles[marked.count++] = g.selectedTile();
    if (g.rightLineShown()) AddGroup(marked, g.rightLine());
    return marked;
}
