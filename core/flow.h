// The game's front door: what the shell, the records and the tools call to
// play. Every change of a Game goes through these and the flow files below.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "core/flow_demo.h"
#include "core/flow_end.h"
#include "core/flow_pause.h"
#include "core/flow_play.h"
#include "core/flow_solver.h"
#include "core/flow_state.h"
#include "core/game.h"

// New game, replay and a chosen number: start the deal and show all of it.
void StartNewGame(Game& g, uint16_t number);
// The number a new random game deals: 0, the generator's choice, or with
// winnableOnly on a number the compiled-in verdicts know winnable.
uint16_t NewGameNumber(Game& g);

// Returns false for the commands the core leaves to the shell. During the
// fireworks every command is taken here and only ends them.
bool OnGameCommand(Game& g, CommandId id);

// Timer 1 runs the clock and the demo; timer 2 asks the host for a
// fireworks frame while they run.
constexpr int CLOCK_TIMER = 1;
constexpr int FIREWORKS_TIMER = 2;
void OnGameTimer(Game& g, int timerId);

// A loaded game takes over from the one in play: no selection, its figures in
// the status bar, the commands it allows, then the end tests that follow a
// removal. The window is left for the caller to draw anew.
void TakeUpGame(Game& g, const GameRecord& record);

// The player switched cheating on: the game no longer counts for the table.
void MarkGameUnfair(Game& g);

// The rules from the player's settings, at start-up and after the setup dialog.
void SetGameRules(Game& g, const GameRules& rules);
