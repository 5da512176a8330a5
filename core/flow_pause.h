// The pause: the clock stands and the board hides its tiles until the
// player goes on. Only a game the player could go on with can be paused.
#pragma once

#include "core/game.h"

// Pauses a game in play or at a dead end, or ends the pause.
void TogglePause(Game& g);
