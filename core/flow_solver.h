// The solver's help in play: the first pair of a clearing from the position
// on the board, and the way back to a position that can still be cleared.
// Both are help, as a shuffle is: the game no longer counts for the table.
// The solver thinks off the game's thread (GameHost::StartSolverJob); the
// game stays as it is until the answer comes, and a click or any command
// stops it.
#pragma once

#include "core/game.h"
#include "core/solver_job.h"

// Asks for the first pair of a clearing, which marks it as a hint marks its
// group, or tells that none is left. Refused, like undo, in the demo and
// before the first deal.
void ShowSolverPair(Game& g);
// Asks how far back the position can be cleared again, and undoes that far.
void BackToWinnable(Game& g);
// The host's answer: carried out when it is to the question the game still
// waits for, dropped otherwise (stopped, or asked of an older position).
void OnSolverAnswer(Game& g, const SolverAnswer& answer);
