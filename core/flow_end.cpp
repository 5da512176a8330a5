#include "core/flow_end.h"

#include <cstdio>

#include "core/flow_state.h"
#include "core/game_host.h"

namespace {

const char* UnfairLine(const Game& g) { return g.unfairGame ? "Нечестная игра!" : ""; }

}  // namespace

void StartWinFireworks(Game& g) {
    g.state = GameState::Fireworks;
    ShowStatus(g);  // the figures give way to dashes
    g.host.PlayGameSound(SND_WOW);
    DisablePlayCommands(g);
    g.host.BoardChanged();
    g.host.StartFireworks(g.rng);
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
    const bool fromFireworks = g.state == GameState::Fireworks;  // which already showed the dashes
    g.state = GameState::GameOver;
    if (!fromFireworks) ShowStatus(g);
    DisablePlayCommands(g);
    g.host.BoardChanged();
    g.host.ShowMessage(WinMessageText(g), GAME_OVER_CAPTION);
    if (!g.unfairGame) g.host.EnterScore(g.clock, g.gameNumber);
    g.host.ShowScores();
}

void ShowNoMovesMessage(Game& g) {
    g.state = GameState::NoMoves;
    ShowStatus(g);  // the figures give way to dashes
    g.host.PlayGameSound(SND_NOMOVES);
    g.host.SetCommandEnabled(CMD_HINT, false);
    g.host.ShowMessage(NoMovesMessageText(g), GAME_OVER_CAPTION);
}

void RunEndTests(Game& g) {
    if (!g.pairsAvailable && g.tilesLeft > 0 && !g.rules.cheat) ShowNoMovesMessage(g);
    if (g.tilesLeft == 0) {
        if (g.unfairGame)
            ShowWinMessage(g);
        else
            StartWinFireworks(g);
    }
}
