#include "core/flow_state.h"

#include "core/board_rules.h"
#include "core/deal.h"
#include "core/game_host.h"

void ShowStatus(Game& g) { g.host.ShowStatus(StatusOf(g)); }

void ClearSelection(Game& g) {
    g.selectedTile = NO_TILE;
    g.hasSelection = false;
}

bool UpdatePairsAvailable(Game& g) {
    g.pairsAvailable = BuildMatchLines(g.board, g.matchLines);
    g.hintIndex = 0;
    return g.pairsAvailable;
}

void ApplyHintSetting(Game& g) { g.host.SetCommandEnabled(CMD_HINT, g.rules.hints); }

void DisablePlayCommands(Game& g) {
    for (const CommandId id : {CMD_UNDO, CMD_HINT, CMD_SHUFFLE}) g.host.SetCommandEnabled(id, false);
}

bool DropOutdatedMarks(Game& g) {
    const bool selectionGoes = g.hasSelection && !IsTileFree(g.board, g.selectedTile);
    const bool went = g.rightLineShown || g.solverPairShown || selectionGoes;
    g.rightLineShown = false;
    g.solverPairShown = false;
    if (selectionGoes) ClearSelection(g);
    return went;
}

void StartGame(Game& g, uint16_t number) {
    g.host.SetCommandChecked(CMD_DEMO, false);
    g.gameNumber = DealBoard(g.board, g.rng, number, g.now());
    g.rightLineShown = false;
    g.solverPairShown = false;
    ClearSelection(g);
    g.tilesLeft = FULL_BOARD_TILES;
    g.clock = GameClock{};
    UpdatePairsAvailable(g);
    g.state = GameState::Playing;
    g.undoCount = 0;
    g.host.SetCommandEnabled(CMD_UNDO, false);
    g.host.SetCommandEnabled(CMD_SHUFFLE, true);
    ApplyHintSetting(g);
    g.rules.cheat = false;
    g.unfairGame = false;
    g.host.PlayGameSound(SND_DRAGON);
    ShowStatus(g);
}

void PutSolverPairAway(Game& g) {
    if (!g.solverPairShown) return;
    g.solverPairShown = false;
    g.host.MarksChanged();
}

void ClockTick(Game& g) {
    GameClock& c = g.clock;
    if (++c.seconds > 59) {
        c.seconds = 0;
        if (++c.minutes > 59) {
            c.minutes = 0;
            ++c.hours;
        }
    }
    ShowStatus(g);
}
