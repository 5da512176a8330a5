// Dealing a numbered game onto the turtle layout.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/generator.h"

// Fills the board for the game number and returns the number dealt. Number 0
// asks for a random game, seeded from `now` (calendar seconds).
uint16_t DealBoard(Board& board, GameGenerator& gen, uint16_t number, uint32_t now);
