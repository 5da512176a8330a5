/*
 * Closes a game when no tile is left or no pair can be taken. RunEndTests goes by pairsAvailable
 * and tilesLeft, so both must be current before it runs. A fair win passes through Fireworks and
 * gets its message when ShowWinMessage is called later; an unfair one gets it at once.
 */
#include "core/flow_end.h"

#include <cstdio>

#include "core/flow_access.h"
#include "core/flow_state.h"
#include "core/game_host.h"

namespace {

const char* UnfairLine(const Game& game) { return game.unfairGame() ? "Нечестная игра!" : ""; }

}  // namespace

void StartWinFireworks(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.state = GameState::Fireworks;
    ShowStatus(game);  // the figures give way to dashes
    g.host.PlayGameSound(SND_WOW);
    DisablePlayCommands(game);
    g.host.BoardChanged();
    g.host.StartFireworks(g.rng);
}

std::string WinMessageText(const Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    char text[1000];
    // Clock fields are padded to two digits, so 1 hour, 2 minutes and 3 seconds read 01:02:03; a
    // text beyond 999 bytes is cut there.
    std::snprintf(text, sizeof text, "%s\n\n   %s - %02d:%02d:%02d\n   %s - %d\n   %s - %d\n   %s\n",
                  "Игра окончена - вы победили!", "Время", g.clock.hours, g.clock.minutes, g.clock.seconds,
                  "Номер игры", int(g.gameNumber), "Возвратов хода", g.undoCount, UnfairLine(game));
    return text;
}

std::string NoMovesMessageText(const Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    char text[1000];
    std::snprintf(text, sizeof text, "%s\n\n   %s - %d\n   %s - %02d:%02d:%02d\n   %s - %d\n   %s - %d\n   %s\n",
                  "Игра огончена - невозможно снять ни одной фишки", "Осталось фишек", int(g.tilesLeft), "Время",
                  g.clock.hours, g.clock.minutes, g.clock.seconds, "Номер игры", int(g.gameNumber), "Возвратов хода",
                  g.undoCount, UnfairLine(game));
    return text;
}

void ShowWinMessage(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    // Has to be read before the state is overwritten below.
    const bool fromFireworks = g.state == GameState::Fireworks;  // which already showed the dashes
    g.state = GameState::GameOver;
    if (!fromFireworks) ShowStatus(game);
    DisablePlayCommands(game);
    g.host.BoardChanged();
    g.host.ShowMessage(WinMessageText(game), GAME_OVER_CAPTION);
    // Help taken, or a board taken up already cleared, keeps the game out of the table; the scores
    // are shown all the same.
    if (!g.unfairGame && !g.takenUpCleared) g.host.EnterScore(g.clock, g.gameNumber);
    g.host.ShowScores();
}

void ShowNoMovesMessage(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    g.state = GameState::NoMoves;
    ShowStatus(game);  // the figures give way to dashes
    g.host.PlayGameSound(SND_NOMOVES);
    // Undo and shuffle stay as they are, since either may open the position again.
    g.host.SetCommandEnabled(CMD_HINT, false);
    g.host.ShowMessage(NoMovesMessageText(game), GAME_OVER_CAPTION);
}

void RunEndTests(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    // The tile count keeps a cleared board, which has no pairs either, from passing for a dead
    // end.
    if (!g.pairsAvailable && g.tilesLeft > 0 && !g.rules.cheat) ShowNoMovesMessage(game);
    if (g.tilesLeft == 0) {
        if (g.unfairGame)
            ShowWinMessage(game);
        else
            StartWinFireworks(game);
    }
}
