#include "core/flow.h"

#include <cstdio>

#include "core/deal.h"
#include "core/demo.h"
#include "core/game_host.h"
#include "core/pairs.h"
#include "core/rules.h"

namespace {

const char* UnfairLine(const Game& g) { return g.unfairGame ? "Нечестная игра!" : ""; }

void DisablePlayCommands(Game& g) {
    g.host.DisableCommand(CMD_UNDO);
    g.host.DisableCommand(CMD_HINT);
    g.host.DisableCommand(CMD_SHUFFLE);
}

}  // namespace

void ApplyHintSetting(Game& g) {
    if (g.settings.Hints)
        g.host.EnableCommand(CMD_HINT);
    else
        g.host.DisableCommand(CMD_HINT);
}

void StartGame(Game& g, uint16_t number) {
    g.host.CheckDemoItem(false);
    g.gameNumber = DealBoard(g.board, g.rng, number, g.now());
    g.rightLineShown = false;
    ClearSelection(g);
    g.tilesLeft = FULL_BOARD_TILES;
    g.clock = GameClock{};
    UpdatePairsAvailable(g);
    g.state = GS_PLAYING;
    g.undoCount = 0;
    g.host.DisableCommand(CMD_UNDO);
    g.host.EnableCommand(CMD_SHUFFLE);
    ApplyHintSetting(g);
    g.cheatMode = 0;
    g.unfairGame = false;
    g.host.PlayGameSound(SND_DRAGON);
    g.host.ShowTilesLeft(g.tilesLeft);
    g.host.ShowGameTime(g.clock);
    g.host.ShowGameNumber(g.gameNumber);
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
    g.host.ShowGameTime(c);
}

void StartWinFireworks(Game& g) {
    g.state = GS_FIREWORKS;
    g.host.PlayGameSound(SND_WOW);
    DisablePlayCommands(g);
    g.host.ShowBoard();
    g.host.StartFireworks();
}

std::string WinMessageText(const Game& g) {
    char text[1000];
    std::snprintf(text, sizeof text, "%s\n\n   %s - %02d:%02d:%02d\n   %s - %d\n   %s - %d\n   %s\n",
                  "Игра окончена - вы победили!", "Время", g.clock.hours, g.clock.minutes, g.clock.seconds,
                  "Номер игры", int(g.gameNumber), "Возвратов хода", g.undoCount, UnfairLine(g));
    return text;
}

std::string NoMovesMessageText(const Game& g) {
    char text[1000];
    std::snprintf(text, sizeof text, "%s\n\n   %s - %d\n   %s - %02d:%02d:%02d\n   %s - %d\n   %s - %d\n   %s\n",
                  "Игра огончена - невозможно снять ни одной фишки", "Осталось фишек", int(g.tilesLeft), "Время",
                  g.clock.hours, g.clock.minutes, g.clock.seconds, "Номер игры", int(g.gameNumber), "Возвратов хода",
                  g.undoCount, UnfairLine(g));
    return text;
}

void ShowWinMessage(Game& g) {
    g.state = GS_GAME_OVER;
    DisablePlayCommands(g);
    g.host.ShowBoard();
    g.host.ShowMessage(WinMessageText(g), GAME_OVER_CAPTION);
    if (!g.unfairGame) g.host.EnterScore(g.clock, g.gameNumber);
    g.host.ShowScores();
}

void ShowNoMovesMessage(Game& g) {
    g.state = GS_NO_MOVES;
    g.host.PlayGameSound(SND_NOMOVES);
    g.host.DisableCommand(CMD_HINT);
    g.host.ShowMessage(NoMovesMessageText(g), GAME_OVER_CAPTION);
}

void RunEndTests(Game& g) {
    if (!g.pairsAvailable && g.tilesLeft > 0 && !g.cheatMode) ShowNoMovesMessage(g);
    if (g.tilesLeft == 0) {
        if (g.unfairGame)
            ShowWinMessage(g);
        else
            StartWinFireworks(g);
    }
}

void StartNewGame(Game& g, uint16_t number) {
    StartGame(g, number);  // which also refreshes the status bar
    g.host.ShowBoard();
}

bool OnGameCommand(Game& g, CommandId id) {
    if (g.state == GS_FIREWORKS) {
        ShowWinMessage(g);
        return true;
    }
    switch (id) {
        case CMD_NEW_GAME: StartNewGame(g, 0); return true;
        case CMD_REPLAY: StartNewGame(g, g.gameNumber); return true;
        case CMD_DEMO: ToggleDemo(g); return true;
        case CMD_UNDO: UndoMove(g); return true;
        case CMD_HINT: NextHint(g); return true;
        case CMD_SHUFFLE: ShuffleTiles(g); return true;
        default: return false;
    }
}

bool OnGameTimer(Game& g, int timerId) {
    if (timerId == FIREWORKS_TIMER) return g.state == GS_FIREWORKS;
    if (timerId != CLOCK_TIMER) return false;
    if (g.state == GS_PLAYING) {
        ClockTick(g);
    } else if (g.state == GS_DEMO) {
        ClockTick(g);
        DemoStep(g);
    }
    return false;
}
