#include "core/flow.h"

#include "core/game_host.h"
#include "core/solver/solver_verdicts.h"

void StartNewGame(Game& g, uint16_t number) {
    StartGame(g, number);  // which also refreshes the status bar
    g.host.BoardChanged();
}

uint16_t NewGameNumber(Game& g) { return g.rules.winnableOnly ? DrawWinnableNumber(g.rng, g.now()) : 0; }

bool OnGameCommand(Game& g, CommandId id) {
    if (g.state == GameState::Fireworks) {
        ShowWinMessage(g);
        return true;
    }
    if (g.solverPairShown) {
        PutSolverPairAway(g);
        if (id == CMD_SOLVER_HINT) return true;  // as the hint command puts its hint away
    }
    switch (id) {
        case CMD_NEW_GAME: StartNewGame(g, NewGameNumber(g)); return true;
        case CMD_REPLAY: StartNewGame(g, g.gameNumber); return true;
        case CMD_DEMO: ToggleDemo(g); return true;
        case CMD_UNDO: UndoMove(g); return true;
        case CMD_HINT: NextHint(g); return true;
        case CMD_SHUFFLE: ShuffleTiles(g); return true;
        case CMD_SOLVER_HINT: ShowSolverPair(g); return true;
        case CMD_BACK_TO_WINNABLE: BackToWinnable(g); return true;
        default: return false;
    }
}

void OnGameTimer(Game& g, int timerId) {
    if (timerId == FIREWORKS_TIMER) {
        if (g.state == GameState::Fireworks) g.host.FireworksTick(g.rng);
        return;
    }
    if (timerId != CLOCK_TIMER) return;
    if (g.state == GameState::Playing) {
        ClockTick(g);
    } else if (g.state == GameState::Demo) {
        ClockTick(g);
        DemoStep(g);
    }
}

void TakeUpGame(Game& g, const GameRecord& record) {
    g.gameNumber = record.gameNumber;
    g.tilesLeft = record.tilesLeft;
    g.clock = record.clock;
    g.unfairGame = record.unfairGame;
    g.moveHistory = record.moveHistory;
    g.board = record.board;

    ClearSelection(g);
    g.rightLineShown = false;  // the caller draws the whole window anew
    g.solverPairShown = false;
    g.state = GameState::Playing;  // first, so that the status bar shows the figures
    ShowStatus(g);
    g.host.SetCommandEnabled(CMD_UNDO, g.tilesLeft != FULL_BOARD_TILES);
    g.host.SetCommandEnabled(CMD_SHUFFLE, true);
    ApplyHintSetting(g);
    UpdatePairsAvailable(g);
    RunEndTests(g);
}

void MarkGameUnfair(Game& g) { g.unfairGame = true; }

void SetGameRules(Game& g, const GameRules& rules) { g.rules = rules; }
