#include "core/flow_demo.h"

#include "core/deal.h"
#include "core/flow_state.h"
#include "core/game_host.h"

void StartDemo(Game& g, uint16_t number) {
    g.host.SetCommandChecked(CMD_DEMO, true);
    g.state = GameState::Demo;
    ClearSelection(g);
    g.rightLineShown = false;
    g.solverPairShown = false;
    g.tilesLeft = FULL_BOARD_TILES;
    g.clock = GameClock{};
    g.gameNumber = DealBoard(g.board, g.rng, number, g.now());
    UpdatePairsAvailable(g);
    g.demoPhase = 0;
    g.host.BoardChanged();
    ShowStatus(g);
}

void ToggleDemo(Game& g) {
    if (g.state == GameState::Demo) {
        StartGame(g, 0);
        g.host.BoardChanged();
    } else {
        StartDemo(g, 0);
    }
}

bool DemoIsOver(const Game& g) { return !g.pairsAvailable || g.tilesLeft == 0; }

TileIndex ChooseDemoPair(Game& g) {
    const TileIndex drawn = DrawDemoPair(g.board, g.rng, g.rightLine);
    g.rightLineShown = true;
    g.host.MarksChanged();
    g.host.PlayGameSound(SND_SELECT);
    g.demoPhase = 1;
    return drawn;
}

void RemoveDemoPair(Game& g) {
    const TileIndex a = g.rightLine.tiles[0];
    const TileIndex b = g.rightLine.tiles[1];
    g.rightLineShown = false;
    g.tilesLeft -= 2;
    g.host.PlayGameSound(SND_REMOVE);
    RemovePair(g.board, a, b);  // the demo keeps no history
    g.host.TilesChanged(a, b);
    g.host.MarksChanged();
    ShowStatus(g);
    g.demoPhase = 0;
    UpdatePairsAvailable(g);
}

void DemoStep(Game& g) {
    if (DemoIsOver(g)) {
        g.host.PlayGameSound(g.tilesLeft == 0 ? SND_WOW : SND_NOMOVES);
        ToggleDemo(g);
    } else if (g.demoPhase == 0) {
        ChooseDemoPair(g);
    } else {
        RemoveDemoPair(g);
    }
}
