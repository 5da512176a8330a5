#include "core/flow_play.h"

#include "core/board_rules.h"
#include "core/flow_end.h"
#include "core/flow_state.h"
#include "core/game_host.h"

namespace {

void TakePair(Game& g, TileIndex clicked) {
    const TileIndex selected = g.selectedTile;
    g.tilesLeft -= 2;
    g.moveHistory[g.tilesLeft / 2] = RemovePair(g.board, clicked, selected);
    g.host.PlayGameSound(SND_REMOVE);
    g.rightLineShown = false;
    ClearSelection(g);
    g.host.TilesChanged(clicked, selected);
    g.host.MarksChanged();
    g.host.SetCommandEnabled(CMD_UNDO, true);
    ShowStatus(g);
    UpdatePairsAvailable(g);
    RunEndTests(g);
}

// Undo and shuffle may open a dead end again.
void LeaveDeadEnd(Game& g) {
    g.state = GameState::Playing;
    ApplyHintSetting(g);
}

}  // namespace

void OnBoardLeftClick(Game& g, TileIndex tile) {
    if (g.state == GameState::Fireworks) {
        ShowWinMessage(g);
        return;
    }
    PutSolverPairAway(g);
    if (g.state != GameState::Playing) return;
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;

    if (!g.hasSelection) {
        g.selectedTile = tile;
        g.hasSelection = true;
        g.host.PlayGameSound(SND_SELECT);
        g.host.MarksChanged();
    } else if (tile == g.selectedTile) {
        ClearSelection(g);
        g.host.MarksChanged();
        g.host.PlayGameSound(SND_SELECT);
    } else if (TilesMatch(g.board[tile], g.board[g.selectedTile]) || g.rules.cheat) {
        TakePair(g, tile);
    } else {
        ClearSelection(g);
        g.host.MarksChanged();
        g.host.PlayGameSound(SND_CLOSED);
    }
}

void DropSelection(Game& g) {
    if (g.state != GameState::Playing || !g.hasSelection) return;
    ClearSelection(g);
    g.host.MarksChanged();
    g.host.PlayGameSound(SND_SELECT);
}

void OnBoardRightDown(Game& g, TileIndex tile) {
    if (!g.rules.rightButtonHints || g.state != GameState::Playing) return;
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;
    CollectMatchingFree(g.board, g.rightLine, g.board[tile]);
    g.rightLineShown = true;  // also a line of one tile, which shows no mark
    g.host.MarksChanged();
}

void OnBoardRightUp(Game& g) {
    // A hint may have been called up while the button was held; its marks and
    // these are independent, so these still come off on release.
    if (!g.rules.rightButtonHints || !g.rightLineShown) return;
    if (g.state != GameState::Playing && g.state != GameState::Hint) return;
    g.rightLineShown = false;
    g.host.MarksChanged();
}

void UndoMove(Game& g) { UndoMoves(g, 1); }

void UndoMoves(Game& g, uint32_t count) {
    if (!TakesBoardCommands(g.state) || g.tilesLeft >= FULL_BOARD_TILES || count == 0) return;
    const tzMove first = g.moveHistory[g.tilesLeft / 2];
    if (!UndoPair(g.board, first)) return;
    g.tilesLeft += 2;
    uint32_t undone = 1;
    for (; undone < count && g.tilesLeft < FULL_BOARD_TILES; ++undone) {
        if (!UndoPair(g.board, g.moveHistory[g.tilesLeft / 2])) break;
        g.tilesLeft += 2;
    }
    UpdatePairsAvailable(g);
    if (g.tilesLeft == FULL_BOARD_TILES) g.host.SetCommandEnabled(CMD_UNDO, false);
    const bool wasDeadEnd = g.state == GameState::NoMoves;
    if (wasDeadEnd) LeaveDeadEnd(g);
    ++g.undoCount;
    g.host.PlayGameSound(SND_CLOSED);
    const bool marksWent = DropOutdatedMarks(g);
    // One pair back changes the board where it lies; more, anywhere.
    if (undone == 1) {
        g.host.TilesChanged(first.first, first.second);
        if (marksWent) g.host.MarksChanged();
    } else {
        g.host.BoardChanged();
    }
    ShowStatus(g);
}

void NextHint(Game& g) {
    if (g.state == GameState::Hint) {
        // Putting a hint away works even after hints were switched off while
        // it was on show; otherwise play would stay paused.
        g.state = GameState::Playing;
        g.host.MarksChanged();
        return;
    }
    if (!g.rules.hints || g.state == GameState::Demo) return;

    g.hintIndex = NextHintGroup(g.matchLines, g.hintIndex);
    if (g.hintIndex == NO_HINT_FOUND) return;
    g.state = GameState::Hint;
    g.host.MarksChanged();
}

void ShuffleTiles(Game& g) {
    if (!TakesBoardCommands(g.state)) return;
    ShuffleBoard(g.board, g.rng, g.tilesLeft);
    g.unfairGame = true;
    UpdatePairsAvailable(g);
    if (g.state == GameState::NoMoves && g.pairsAvailable) {
        LeaveDeadEnd(g);
        ShowStatus(g);
    }
    DropOutdatedMarks(g);
    g.host.BoardChanged();
}
