// The verdict of every numbered game's full deal, worked out once by
// `make verdicts` and compiled into the program from core/solver_verdicts.txt.
#pragma once

#include <cstdint>

#include "core/generator.h"
#include "core/solver/solver.h"

// `unknown` for 0, the random game, and for a number the table left open.
Verdict DealVerdict(uint16_t number);

// A random game drawn as a new game draws it, seeded from `now`, and drawn
// again from the same generator until the table knows the deal winnable.
uint16_t DrawWinnableNumber(GameGenerator& gen, uint32_t now);
