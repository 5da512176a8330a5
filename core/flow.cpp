#include "core/flow.h"

#include "core/flow_access.h"
#include "core/game_host.h"
#include "core/solver/solver_verdicts.h"

namespace {

// What a pause refuses: whatever would change or show the hidden board.
bool ActsOnTheBoard(CommandId id) {
    switch (id) {
        case CMD_UNDO:
        case CMD_REDO:
        case CMD_HINT:
        case CMD_SHUFFLE:
        case CMD_SOLVER_HINT:
        case CMD_BACK_TO_WINNABLE: return true;
        default: return false;
    }
}

}  // namespace

void StartNewGame(Game& game, uint16_t number) {
    GameFields& g = FlowAccess::Fields(game);
    StartGame(game, number);  // which also refreshes the status bar
    g.host.BoardChanged();
}

uint16_t NewGameNumber(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    return g.rules.winnableOnly ? DrawWinnableNumber(g.rng, g.now()) : 0;
}

bool OnGameCommand(Game& game, CommandId id) {
    GameFields& g = FlowAccess::Fields(game);
    // Asking the solver again while it thinks only stops it.
    const bool stopped = DropSolverSearch(game);
    if (stopped && (id == CMD_SOLVER_HINT || id == CMD_BACK_TO_WINNABLE)) return true;
    if (g.state == GameState::Fireworks) {
        ShowWinMessage(game);
        return true;
    }
    if (g.paused && ActsOnTheBoard(id)) return true;
    if (g.solverPairShown) {
        PutSolverPairAway(game);
        if (id == CMD_SOLVER_HINT) return true;  // as the hint command puts its hint away
    }
    switch (id) {
        case CMD_NEW_GAME: StartNewGame(game, NewGameNumber(game)); return true;
        case CMD_REPLAY: StartNewGame(game, g.gameNumber); return true;
        case CMD_DEMO: ToggleDemo(game); return true;
        case CMD_PAUSE: TogglePause(game); return true;
        case CMD_UNDO: UndoMove(game); return true;
        case CMD_REDO: RedoMove(game); return true;
        case CMD_HINT: NextHint(game); return true;
        case CMD_SHUFFLE: ShuffleTiles(game); return true;
        case CMD_SOLVER_HINT: ShowSolverPair(game); return true;
        case CMD_BACK_TO_WINNABLE: BackToWinnable(game); return true;
        default: return false;
    }
}

void OnGameTimer(Game& game, int timerId) {
    GameFields& g = FlowAccess::Fields(game);
    if (timerId == FIREWORKS_TIMER) {
        if (g.state == GameState::Fireworks) g.host.FireworksTick(g.rng);
        return;
    }
    if (timerId != CLOCK_TIMER || g.paused) return;
    if (g.state == GameState::Playing) {
        ClockTick(game);
    } else if (g.state == GameState::Demo) {
        ClockTick(game);
        DemoStep(game);
    }
}

void TakeUpGame(Game& game, const GameRecord& record) {
    GameFields& g = FlowAccess::Fields(game);
    DropSolverSearch(game);
    g.gameNumber = record.gameNumber;
    g.tilesLeft = record.tilesLeft;
    g.clock = record.clock;
    g.unfairGame = record.unfairGame;
    g.takenUpCleared = record.tilesLeft == 0;
    g.moveHistory = record.moveHistory;
    g.board = record.board;

    ClearSelection(game);
    ForgetRedo(game);  // the moves undone belong to the game that goes
    EndPause(game);
    g.rightLineShown = false;  // the caller draws the whole window anew
    g.solverPairShown = false;
    g.state = GameState::Playing;  // first, so that the status bar shows the figures
    UpdatePairsAvailable(game);    // which count the pairs
    ShowStatus(game);
    g.host.SetCommandEnabled(CMD_UNDO, g.tilesLeft != FULL_BOARD_TILES);
    g.host.SetCommandEnabled(CMD_SHUFFLE, true);
    ApplyHintSetting(game);
    RunEndTests(game);
}

void MarkGameUnfair(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.unfairGame = true;
}

void SetGameRules(Game& game, const GameRules& rules) {
    GameFields& g = FlowAccess::Fields(game);
    g.rules = rules;
}
