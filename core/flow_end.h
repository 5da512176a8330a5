// The end of a game: the dead end, the fireworks, the win and their messages.
#pragma once

#include <string>

#include "core/game.h"

// After a removal by the player or a load: announce a dead end, then a win.
void RunEndTests(Game& g);

void StartWinFireworks(Game& g);
void ShowWinMessage(Game& g);
void ShowNoMovesMessage(Game& g);

std::string WinMessageText(const Game& g);
std::string NoMovesMessageText(const Game& g);
inline const std::string GAME_OVER_CAPTION = "Игра окончена";
