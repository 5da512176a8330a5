#include "core/flow_play.h"

#include "core/board_rules.h"
#include "core/flow_access.h"
#include "core/flow_end.h"
#include "core/flow_pause.h"
#include "core/flow_state.h"
#include "core/game_host.h"

namespace {

// A pair off the board, by the player's click or by a redo of the move
// that took it before.
void RemoveAndTell(Game& game, TileIndex clicked, TileIndex selected) {
    GameFields& g = FlowAccess::Fields(game);
    g.tilesLeft -= 2;
    g.moveHistory[g.tilesLeft / 2] = RemovePair(g.board, clicked, selected);
    g.host.PlayGameSound(SND_REMOVE);
    g.rightLineShown = false;
    ClearSelection(game);
    g.host.TilesChanged(clicked, selected);
    g.host.MarksChanged();
    g.host.SetCommandEnabled(CMD_UNDO, true);
    UpdatePairsAvailable(game);  // before the status bar, which counts the pairs
    ShowStatus(game);
    RunEndTests(game);
}

void TakePair(Game& game, TileIndex clicked) {
    ForgetRedo(game);  // a new move leaves the undone ones behind
    RemoveAndTell(game, clicked, FlowAccess::Fields(game).selectedTile);
}

// Undo and shuffle may open a dead end again.
void LeaveDeadEnd(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.state = GameState::Playing;
    ApplyHintSetting(game);
}

}  // namespace

void OnBoardLeftClick(Game& game, TileIndex tile) {
    GameFields& g = FlowAccess::Fields(game);
    DropSolverSearch(game);
    if (g.state == GameState::Fireworks) {
        ShowWinMessage(game);
        return;
    }
    if (g.paused) {  // a click goes on with the game and selects nothing
        TogglePause(game);
        return;
    }
    PutSolverPairAway(game);
    if (g.state != GameState::Playing) return;
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;

    if (!g.hasSelection) {
        g.selectedTile = tile;
        g.hasSelection = true;
        g.host.PlayGameSound(SND_SELECT);
        g.host.MarksChanged();
    } else if (tile == g.selectedTile) {
        ClearSelection(game);
        g.host.MarksChanged();
        g.host.PlayGameSound(SND_SELECT);
    } else if (TilesMatch(g.board[tile], g.board[g.selectedTile]) || g.rules.cheat) {
        TakePair(game, tile);
    } else {
        ClearSelection(game);
        g.host.MarksChanged();
        g.host.PlayGameSound(SND_CLOSED);
    }
}

void DropSelection(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.state != GameState::Playing || !g.hasSelection) return;
    ClearSelection(game);
    g.host.MarksChanged();
    g.host.PlayGameSound(SND_SELECT);
}

void OnBoardRightDown(Game& game, TileIndex tile) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.paused) {  // as the left button: the game goes on, nothing more
        TogglePause(game);
        return;
    }
    if (!g.rules.rightButtonHints || g.state != GameState::Playing) return;
    if (!InsideGrid(tile) || !IsTileFree(g.board, tile)) return;
    CollectMatchingFree(g.board, g.rightLine, g.board[tile]);
    g.rightLineShown = true;  // also a line of one tile, which shows no mark
    g.host.MarksChanged();
}

void OnBoardRightUp(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    // A hint may have been called up while the button was held; its marks and
    // these are independent, so these still come off on release.
    if (!g.rules.rightButtonHints || !g.rightLineShown) return;
    if (g.state != GameState::Playing && g.state != GameState::Hint) return;
    g.rightLineShown = false;
    g.host.MarksChanged();
}

void UndoMove(Game& game) { UndoMoves(game, 1); }

void UndoMoves(Game& game, uint32_t count) {
    GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state) || g.tilesLeft >= FULL_BOARD_TILES || count == 0) return;
    const tzMove first = g.moveHistory[g.tilesLeft / 2];
    if (!UndoPair(g.board, first)) return;
    g.tilesLeft += 2;
    uint32_t undone = 1;
    for (; undone < count && g.tilesLeft < FULL_BOARD_TILES; ++undone) {
        if (!UndoPair(g.board, g.moveHistory[g.tilesLeft / 2])) break;
        g.tilesLeft += 2;
    }
    UpdatePairsAvailable(game);
    if (g.tilesLeft == FULL_BOARD_TILES) g.host.SetCommandEnabled(CMD_UNDO, false);
    const bool wasDeadEnd = g.state == GameState::NoMoves;
    if (wasDeadEnd) LeaveDeadEnd(game);
    ++g.undoCount;
    g.redoCount += undone;
    g.host.SetCommandEnabled(CMD_REDO, true);
    g.host.PlayGameSound(SND_CLOSED);
    const bool marksWent = DropOutdatedMarks(game);
    // One pair back changes the board where it lies; more, anywhere.
    if (undone == 1) {
        g.host.TilesChanged(first.first, first.second);
        if (marksWent) g.host.MarksChanged();
    } else {
        g.host.BoardChanged();
    }
    ShowStatus(game);
}

void RedoMove(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state) || g.paused || g.redoCount == 0 || g.tilesLeft < 2) return;
    const tzMove move = g.moveHistory[(g.tilesLeft - 2) / 2];
    // The undo put both back free; anything else is a history no undo left.
    const bool stillThere = InsideGrid(move.first) && InsideGrid(move.second) && !(move.first == move.second) &&
                            g.board[move.first] == move.firstKind && g.board[move.second] == move.secondKind &&
                            IsTileFree(g.board, move.first) && IsTileFree(g.board, move.second);
    if (!stillThere) {
        ForgetRedo(game);
        return;
    }
    --g.redoCount;
    if (g.redoCount == 0) g.host.SetCommandEnabled(CMD_REDO, false);
    if (g.state == GameState::NoMoves) LeaveDeadEnd(game);
    RemoveAndTell(game, move.first, move.second);
}

void NextHint(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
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

void ShuffleTiles(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state)) return;
    ShuffleBoard(g.board, g.rng, g.tilesLeft);
    g.unfairGame = true;
    ForgetRedo(game);  // the undone moves name cells that now hold other tiles
    UpdatePairsAvailable(game);
    if (g.state == GameState::NoMoves && g.pairsAvailable) LeaveDeadEnd(game);
    ShowStatus(game);  // the pairs to take are others now
    DropOutdatedMarks(game);
    g.host.BoardChanged();
}
