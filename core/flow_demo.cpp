/*
 * Plays a deal without the player: each DemoStep either marks a pair or takes the marked one off,
 * and demoPairChosen carries the turn between steps. The pair travels in rightLine, which
 * ChooseDemoPair fills and RemoveDemoPair reads, so the two must alternate. Once no pair or no
 * tile is left, the next step goes over to an ordinary game.
 */
#include "core/flow_demo.h"

#include "core/deal.h"
#include "core/flow_access.h"
#include "core/flow_state.h"
#include "core/game_host.h"

void StartDemo(Game& game, uint16_t number) {
    GameFields& g = FlowAccess::Fields(game);
    DropSolverSearch(game);
    g.host.SetCommandChecked(CMD_DEMO, true);
    ForgetRedo(game);
    EndPause(game);
    g.state = GameState::Demo;
    ClearSelection(game);
    g.rightLineShown = false;
    g.solverPairShown = false;
    g.tilesLeft = FULL_BOARD_TILES;
    g.clock = GameClock{};
    g.gameNumber = DealBoard(g.board, g.rng, number, g.now());
    // Has to follow the deal, since DemoIsOver reads what this works out from the new board.
    UpdatePairsAvailable(game);
    g.demoPairChosen = false;
    g.host.BoardChanged();
    ShowStatus(game);
}

void ToggleDemo(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.state == GameState::Demo) {
        // StartGame leaves the drawing to its caller, while StartDemo tells the host itself.
        StartGame(game, 0);
        g.host.BoardChanged();
    } else {
        StartDemo(game, 0);
    }
}

bool DemoIsOver(const Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    return !g.pairsAvailable || g.tilesLeft == 0;
}

TileIndex ChooseDemoPair(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    const TileIndex drawn = DrawDemoPair(g.board, g.rng, g.rightLine);
    g.rightLineShown = true;
    g.host.MarksChanged();
    g.host.PlayGameSound(SND_SELECT);
    g.demoPairChosen = true;
    return drawn;
}

void RemoveDemoPair(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    const TileIndex a = g.rightLine.tiles[0];
    const TileIndex b = g.rightLine.tiles[1];
    g.rightLineShown = false;
    g.tilesLeft -= 2;
    g.host.PlayGameSound(SND_REMOVE);
    RemovePair(g.board, a, b);  // the demo keeps no history
    g.host.TilesChanged(a, b);
    g.host.MarksChanged();
    ShowStatus(game);
    g.demoPairChosen = false;
    UpdatePairsAvailable(game);
}

void DemoStep(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    // Tested before a choice, so a pair is drawn only while one exists.
    if (DemoIsOver(game)) {
        g.host.PlayGameSound(g.tilesLeft == 0 ? SND_WOW : SND_NOMOVES);
        ToggleDemo(game);
    } else if (!g.demoPairChosen) {
        ChooseDemoPair(game);
    } else {
        RemoveDemoPair(game);
    }
}
