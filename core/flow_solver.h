// The solver's help in play: the first pair of a clearing from the position
// on the board, and the way back to a position that can still be cleared.
// Both are help, as a shuffle is: the game no longer counts for the table.
#pragma once

#include "core/game.h"

// Marks the first pair of a clearing as a hint marks its group, or tells
// that none is left. Refused, like undo, in the demo and before the first deal.
void ShowSolverPair(Game& g);
// Undoes moves until the position can be cleared again, at once if it can.
void BackToWinnable(Game& g);
