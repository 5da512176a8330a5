// Starting games, the clock, the end of a game, and what each input does in
// each game state.
#pragma once

#include <cstdint>
#include <string>

#include "core/commands.h"
#include "core/game.h"

void StartGame(Game& g, uint16_t number);
void ClockTick(Game& g);

void StartWinFireworks(Game& g);
void ShowWinMessage(Game& g);
void ShowNoMovesMessage(Game& g);

// After a removal by the player or a load: announce a dead end, then a win.
void RunEndTests(Game& g);

// The hint command follows the Hints setting.
void ApplyHintSetting(Game& g);

// New game, replay and a chosen number: start the deal and show all of it.
void StartNewGame(Game& g, uint16_t number);

// Returns false for the commands the core leaves to the shell. During the
// fireworks every command is taken here and only ends them.
bool OnGameCommand(Game& g, CommandId id);

// Timer 1 runs the clock and the demo. Returns true when timer 2 is due to
// draw a fireworks frame.
constexpr int CLOCK_TIMER = 1;
constexpr int FIREWORKS_TIMER = 2;
bool OnGameTimer(Game& g, int timerId);

std::string WinMessageText(const Game& g);
std::string NoMovesMessageText(const Game& g);
inline const std::string GAME_OVER_CAPTION = "Игра окончена";
