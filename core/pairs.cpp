/*
 * Sorts the free tiles into one line per match group and builds the hints and the dead-end test on
 * those lines. A line with two or more tiles is a pair that can be taken. The right button fills a
 * separate line of its own, so it can be on show together with a hint.
 */
#include "core/pairs.h"

#include "core/flow.h"
#include "core/game_host.h"
#include "core/rules.h"

namespace {

void Append(TMatchLine& line, TileIndex t) {
    // A full line ignores further tiles, so count stays within the array.
    if (line.count < int32_t(line.tiles.size())) line.tiles[line.count++] = t;
}

int32_t FindHintGroup(const Game& g, int32_t from) {
    for (int32_t group = from; group < MATCH_GROUPS; ++group)
        if (g.matchLines[group].count >= 2) return group;
    return NO_HINT_FOUND;
}

TileIndex DrawOccupiedCell(Game& g) {
    for (;;) {
        TileIndex t = DrawRandomCell(g.rng);
        // The range test must come first, as a draw may lie one past an edge. The loop ends only
        // when it hits a tile, so the board must hold at least one; with no tiles left
        // ShuffleTiles never calls this.
        if (InsideGrid(t) && g.board[t] != CELL_EMPTY) return t;
    }
}

}  // namespace

void BuildMatchLines(Game& g) {
    // Only the counts are reset; entries past a line's count are left over from earlier positions.
    for (TMatchLine& line : g.matchLines) line.count = 0;
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        const int32_t kind = g.board[t];
        if (kind >= FIRST_KIND && kind <= LAST_KIND && IsTileFree(g.board, t))
            Append(g.matchLines[MatchGroup(kind)], t);
    });
    g.hintIndex = 0;
}

bool UpdatePairsAvailable(Game& g) {
    BuildMatchLines(g);
    g.pairsAvailable = false;
    for (const TMatchLine& line : g.matchLines)
        if (line.count >= 2) g.pairsAvailable = true;
    return g.pairsAvailable;
}

void CollectMatchingFree(const Board& board, TMatchLine& line, int32_t kind) {
    line.count = 0;
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        const int32_t cell = board[t];
        // The tile under the mouse matches itself and is collected too, so a count of 1 means it
        // has no free partner.
        if (cell != CELL_EMPTY && TilesMatch(cell, kind) && IsTileFree(board, t)) Append(line, t);
    });
}

void NextHint(Game& g) {
    if (g.state == GS_HINT) {
        // Putting a hint away works even after hints were switched off while
        // it was on show; otherwise play would stay paused.
        g.host.MarkGroup(g.matchLines[g.hintIndex]);
        g.state = GS_PLAYING;
        return;
    }
    if (!g.settings.Hints || g.state == GS_DEMO) return;

    // The search goes on after the last group shown and then wraps round. From group 5 it tries 6
    // upwards, then 0 upwards, and so comes back to 5 when no other group has a pair.
    int32_t group = FindHintGroup(g, g.hintIndex + 1);
    if (group == NO_HINT_FOUND) group = FindHintGroup(g, 0);
    g.hintIndex = group;
    if (group == NO_HINT_FOUND) return;
    g.host.MarkGroup(g.matchLines[group]);
    g.state = GS_HINT;
}

void OnBoardRightDown(Game& g, int px, int py) {
    if (!g.settings.RightButtonHints || g.state != GS_PLAYING) return;
    const TileIndex tile = g.host.HitTest(px, py);
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;
    CollectMatchingFree(g.board, g.rightLine, g.board[tile]);
    g.host.MarkGroup(g.rightLine);
    g.rightLineShown = true;
}

void OnBoardRightUp(Game& g) {
    // A hint may have been called up while the button was held; its marks and
    // these are independent, so these still come off on release.
    if (!g.settings.RightButtonHints || !g.rightLineShown) return;
    if (g.state != GS_PLAYING && g.state != GS_HINT) return;
    g.host.MarkGroup(g.rightLine);
    g.rightLineShown = false;
}

void ShuffleTiles(Game& g) {
    if (!TakesBoardCommands(g.state)) return;
    // 100 tiles get 200 swaps. Only occupied cells change places, so the shape of the layout and
    // tilesLeft stay the same; drawing one cell twice just wastes a swap.
    for (uint32_t i = 0; i < 2 * g.tilesLeft; ++i) {
        const TileIndex a = DrawOccupiedCell(g);
        const TileIndex b = DrawOccupiedCell(g);
        std::swap(g.board[a], g.board[b]);
    }
    g.unfairGame = true;
    UpdatePairsAvailable(g);
    if (g.state == GS_NO_MOVES && g.pairsAvailable) {
        g.state = GS_PLAYING;
        ApplyHintSetting(g);
    }
    RedrawBoard(g);
}
