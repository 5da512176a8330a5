/*
 * Decides which tiles can be taken and carries a left click through selecting, matching and
 * removing. A removal writes its move to moveHistory, and UndoMove reads it back from there; both
 * find the slot from tilesLeft, so that count and the board must change together. After either one
 * the pairs are counted again.
 */
#include "core/rules.h"

#include "core/flow.h"
#include "core/game_host.h"
#include "core/pairs.h"

namespace {

// Looks in one column for a tile in the same row or one row off, since neighbours may be shifted
// by half a tile. A column outside the grid blocks nothing.
bool SideBlocked(const Board& board, int x, int y, int z) {
    if (x < 0 || x >= BOARD_WIDTH) return false;
    for (int dy = -1; dy <= 1; ++dy) {
        int ny = y + dy;
        if (ny >= 0 && ny < BOARD_HEIGHT && board.at(x, ny, z) != CELL_EMPTY) return true;
    }
    return false;
}

// Any tile in the 3 by 3 cells around the same spot one layer up covers this one. The top layer
// has nothing above it.
bool Covered(const Board& board, int x, int y, int z) {
    if (z + 1 >= BOARD_LAYERS) return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (InsideGrid(x + dx, y + dy, z + 1) && board.at(x + dx, y + dy, z + 1) != CELL_EMPTY) return true;
    return false;
}

void RemovePair(Game& g, TileIndex clicked) {
    const TileIndex selected = g.selectedTile;
    g.tilesLeft -= 2;
    // Must run after tilesLeft has dropped, which selects the slot, and before the two cells are
    // emptied, which would lose their kinds.
    RecordMove(g, clicked, g.board[clicked], selected, g.board[selected]);
    g.host.PlayGameSound(SND_REMOVE);
    g.board[clicked] = CELL_EMPTY;
    g.board[selected] = CELL_EMPTY;
    if (g.rightLineShown) {
        g.host.MarkGroup(g.rightLine);
        g.rightLineShown = false;
    }
    g.host.PaintFrame();
    g.host.RefreshTiles(clicked, selected);  // also wipes the selection mark
    ClearSelection(g);
    g.host.EnableCommand(CMD_UNDO);
    g.host.ShowTilesLeft(g.tilesLeft);
    // RunEndTests reads the result of this call, so the two cannot change places.
    UpdatePairsAvailable(g);
    RunEndTests(g);
}

}  // namespace

// The position must lie inside the grid, because the board is indexed at once. Side neighbours are
// two columns away: a tile at x = 10 is held only if columns 8 and 12 both block it.
bool IsTileFree(const Board& board, TileIndex t) {
    if (board[t] == CELL_EMPTY) return false;
    if (Covered(board, t.x, t.y, t.z)) return false;
    return !SideBlocked(board, t.x - 2, t.y, t.z) || !SideBlocked(board, t.x + 2, t.y, t.z);
}

// Kinds below 35 match only their equal, while 35 to 38 and 39 to 42 match freely within their own
// range. So 36 goes with 38, but 34 does not go with 35, nor 38 with 39.
bool TilesMatch(int32_t a, int32_t b) {
    if (a < 35 && b < 35) return a == b;
    return (a >= 35 && a <= 38 && b >= 35 && b <= 38) || (a >= 39 && a <= 42 && b >= 39 && b <= 42);
}

void ClearSelection(Game& g) {
    g.selectedTile = NO_TILE;
    g.hasSelection = false;
}

void OnBoardLeftClick(Game& g, int px, int py) {
    if (g.state == GS_FIREWORKS) {
        ShowWinMessage(g);
        return;
    }
    if (g.state != GS_PLAYING) return;

    const TileIndex tile = g.host.HitTest(px, py);
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;

    if (!g.hasSelection) {
        g.selectedTile = tile;
        g.hasSelection = true;
        g.host.PlayGameSound(SND_SELECT);
        g.host.MarkTile(tile);
    } else if (tile == g.selectedTile) {
        g.host.MarkTile(tile);
        ClearSelection(g);
        g.host.PlayGameSound(SND_SELECT);
    } else if (TilesMatch(g.board[tile], g.board[g.selectedTile]) || g.cheatMode) {
        RemovePair(g, tile);
    } else {
        g.host.MarkTile(g.selectedTile);
        ClearSelection(g);
        g.host.PlayGameSound(SND_CLOSED);
    }
}

void RecordMove(Game& g, TileIndex first, int32_t firstKind, TileIndex second, int32_t secondKind) {
    g.moveHistory[g.tilesLeft / 2] = tzMove{first, second, firstKind, secondKind};
}

void UndoMove(Game& g) {
    if (!TakesBoardCommands(g.state) || g.tilesLeft >= FULL_BOARD_TILES) return;

    // Read before tilesLeft goes up: with 98 tiles left this is slot 49, written when the count
    // fell from 100 to 98.
    const tzMove& move = g.moveHistory[g.tilesLeft / 2];
    // A history that does not fit the board (only a damaged saved game can
    // bring one) is not replayed onto it.
    if (!InsideGrid(move.first) || !InsideGrid(move.second)) return;
    g.board[move.first] = move.firstKind;
    g.board[move.second] = move.secondKind;
    g.tilesLeft += 2;
    UpdatePairsAvailable(g);
    if (g.tilesLeft == FULL_BOARD_TILES) g.host.DisableCommand(CMD_UNDO);
    // Putting a pair back ends a dead end. The state changes before the figures are shown below,
    // as they depend on it.
    if (g.state == GS_NO_MOVES) {
        g.state = GS_PLAYING;
        ApplyHintSetting(g);
    }
    ++g.undoCount;
    g.host.PlayGameSound(SND_CLOSED);
    RedrawBoard(g);
    g.host.ShowTilesLeft(g.tilesLeft);
    g.host.ShowGameTime(g.clock);
}

void RedrawBoard(Game& g) {
    g.host.ShowBoard();
    g.rightLineShown = false;
    // Without a selection selectedTile is NO_TILE, which must not reach the board lookup in
    // IsTileFree.
    if (!g.hasSelection) return;
    if (IsTileFree(g.board, g.selectedTile))
        g.host.MarkTile(g.selectedTile);
    else
        ClearSelection(g);
}
