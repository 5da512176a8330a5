/*
 * Steps a linear congruential generator modulo 2^32 and returns bits 16 to 30 of its state.
 */
#include "core/generator.h"

void GameSrand(GameGenerator& gen, uint32_t seed) {
    gen.state = seed;
    gen.draws = 0;
}

uint32_t GameRand(GameGenerator& gen) {
    gen.state = gen.state * 1103515245u + 12345u;
    ++gen.draws;
    return (gen.state >> 16) & GAME_RAND_MAX;
}
