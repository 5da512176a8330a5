/*
 * Holds the steps that the rest of the flow shares to keep a game's fields in line with the
 * commands and figures the host shows. StartGame chains them into a fresh game: search stopped,
 * board dealt, match lines rebuilt, counts reset, and the status sent last. ClearSelection,
 * UpdatePairsAvailable and DropOutdatedMarks change fields only, so their callers must tell the
 * host what to redraw.
 */
#include "core/flow_state.h"

#include "core/board_rules.h"
#include "core/deal.h"
#include "core/flow_access.h"
#include "core/game_host.h"

void ShowStatus(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.host.ShowStatus(StatusOf(game));
}

void ClearSelection(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.selectedTile = NO_TILE;
    g.hasSelection = false;
}

bool UpdatePairsAvailable(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.pairsAvailable = BuildMatchLines(g.board, g.matchLines);
    // The index belongs to the old lines, so the search for hints starts over with the new ones.
    g.hintIndex = 0;
    return g.pairsAvailable;
}

void ApplyHintSetting(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.host.SetCommandEnabled(CMD_HINT, g.rules.hints);
}

void DisablePlayCommands(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    for (const CommandId id : {CMD_UNDO, CMD_HINT, CMD_SHUFFLE}) g.host.SetCommandEnabled(id, false);
}

void ForgetRedo(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.redoCount == 0) return;  // redo is greyed whenever nothing is left to redo
    g.redoCount = 0;
    g.host.SetCommandEnabled(CMD_REDO, false);
}

bool DropOutdatedMarks(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    const bool selectionGoes = g.hasSelection && !IsTileFree(g.board, g.selectedTile);
    // Worked out before the flags are cleared below, or the caller would not learn that a mark
    // went.
    const bool went = g.rightLineShown || g.solverPairShown || selectionGoes;
    g.rightLineShown = false;
    g.solverPairShown = false;
    if (selectionGoes) ClearSelection(game);
    return went;
}

void StartGame(Game& game, uint16_t number) {
    GameFields& g = FlowAccess::Fields(game);
    // An answer about the old board must not reach the new deal.
    DropSolverSearch(game);
    g.host.SetCommandChecked(CMD_DEMO, false);
    g.gameNumber = DealBoard(g.board, g.rng, number, g.now());
    g.rightLineShown = false;
    g.solverPairShown = false;
    ClearSelection(game);
    g.tilesLeft = FULL_BOARD_TILES;
    g.clock = GameClock{};
    UpdatePairsAvailable(game);
    g.state = GameState::Playing;
    g.undoCount = 0;
    g.host.SetCommandEnabled(CMD_UNDO, false);
    ForgetRedo(game);
    EndPause(game);
    g.host.SetCommandEnabled(CMD_SHUFFLE, true);
    // A dead end or a win may have left the hint command greyed.
    ApplyHintSetting(game);
    g.rules.cheat = false;
    g.unfairGame = false;
    g.takenUpCleared = false;
    g.host.PlayGameSound(SND_DRAGON);
    ShowStatus(game);
}

void EndPause(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!g.paused) return;
    g.paused = false;
    g.host.SetCommandChecked(CMD_PAUSE, false);
}

void PutSolverPairAway(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!g.solverPairShown) return;
    g.solverPairShown = false;
    g.host.MarksChanged();
}

bool DropSolverSearch(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.solverJob == 0) return false;
    // With the number gone, an answer that still arrives after the cancel is turned away by
    // OnSolverAnswer.
    g.solverJob = 0;
    g.host.CancelSolverJob();
    return true;
}

void ClockTick(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    GameClock& c = g.clock;
    // The carry runs upwards: 0:59:59 becomes 1:00:00. Hours just go on counting.
    if (++c.seconds > 59) {
        c.seconds = 0;
        if (++c.minutes > 59) {
            c.minutes = 0;
            ++c.hours;
        }
    }
    ShowStatus(game);
}
