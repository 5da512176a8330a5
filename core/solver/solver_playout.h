// Quick random games before any search: most deals that can be cleared are
// cleared by one of a few hundred games that take a free pair by a greedy
// score stirred with chance, each some ten to thirty microseconds. A game
// that clears is a real clearing; one that sticks proves nothing, so the
// search follows.
#pragma once

#include <cstdint>
#include <vector>

#include "core/solver/solver_pairing.h"

// How much the tile holds up, as the move search scores it.
using TileWeights = std::array<int, SOLVER_MAX_TILES>;

// The generator's seed for a position: the same tiles give the same games.
uint64_t PlayoutSeed(const SolverTiles& tiles, const TileMask& present);

// One game from `start`, its chances drawn from `seed`. True when it cleared
// the position, with `pairs` the pairs in the order taken. Looking ahead,
// the game takes no pair after which the looser game is stuck, once a
// hundred tiles or fewer are left: some three times dearer, and far likelier
// to clear.
bool PlayOut(const SolverTiles& tiles, const TileWeights& weights, const LooseStart& start, uint64_t seed,
             bool lookAhead, std::vector<SettledPair>& pairs);
