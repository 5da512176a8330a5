// The flow's common steps: the status figures, the selection, the match
// lines kept with the board, a fresh deal and the clock. The other flow
// files build on these; nothing below the flow changes a Game.
#pragma once

#include <cstdint>

#include "core/game.h"

// The status bar's figures, or its dashes, as the state now shows them.
void ShowStatus(Game& g);

void ClearSelection(Game& g);
// Takes the solver's pair off, if shown; a click or any command does it first.
void PutSolverPairAway(Game& g);
// Stops the solver's search under way, which a click, any command, a new
// game or a load does first; true when there was one.
bool DropSolverSearch(Game& g);

// Rebuilds the match lines after the board changed; true when a pair is free.
bool UpdatePairsAvailable(Game& g);

// The hint command is enabled when the hints rule is on.
void ApplyHintSetting(Game& g);
void DisablePlayCommands(Game& g);
// The undone moves can no longer be taken again.
void ForgetRedo(Game& g);

// After an undo or a shuffle: the right button's line and the solver's pair
// go, and the selection too once its tile is no longer free (an undo may
// have covered or boxed it in). True when a mark went.
bool DropOutdatedMarks(Game& g);

// A game that starts or is taken up shows again; the board is not drawn.
void EndPause(Game& g);

// Deals the number (0: a random one) and puts it in play; the board is not drawn.
void StartGame(Game& g, uint16_t number);
void ClockTick(Game& g);
