// The game's one random generator: the deal, the shuffle, the demo and the
// fireworks all draw from it, so a game number replays exactly.
#pragma once

#include <cstdint>

#include "core/board.h"

constexpr uint32_t GAME_RAND_MAX = 32767;

struct GameGenerator {
    uint32_t state = 0;
    uint32_t draws = 0;  // GameRand calls since the last GameSrand
};

void GameSrand(GameGenerator& gen, uint32_t seed);
uint32_t GameRand(GameGenerator& gen);

// A seed for a random deal that differs from each call to the next: the
// time in microseconds mixed with a count of the calls, so that two games
// asked for within one second, or one microsecond, are dealt from two seeds.
uint32_t RandomDealSeed();
// The mixing of a time and a count into a seed, every bit of both spread over it.
uint32_t MixSeed(uint64_t microseconds, uint64_t count);

// Divides by 32767, not 32768: r = 32767 yields n itself, which callers reject.
constexpr uint32_t ScaleRandom(uint32_t r, uint32_t n) { return r * n / GAME_RAND_MAX; }

// Three draws scaled to the grid box; the result may lie one past an edge.
inline TileIndex DrawRandomCell(GameGenerator& gen) {
    uint32_t x = ScaleRandom(GameRand(gen), BOARD_WIDTH);
    uint32_t y = ScaleRandom(GameRand(gen), BOARD_HEIGHT);
    uint32_t z = ScaleRandom(GameRand(gen), BOARD_LAYERS);
    return TileIndex{int32_t(x), int32_t(y), int32_t(z)};
}
