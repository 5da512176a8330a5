/*
 * Gives the game its repeatable random draws, and mixes clock and call count into seeds for random
 * deals.
 */
#include "core/generator.h"

#include <atomic>
#include <chrono>

void GameSrand(GameGenerator& gen, uint32_t seed) {
    gen.state = seed;
    gen.draws = 0;
}

uint32_t GameRand(GameGenerator& gen) {
    gen.state = gen.state * 1103515245u + 12345u;
    ++gen.draws;
    // The low bits of such a generator repeat after short periods, so the result is taken from bit
    // 16 up.
    return (gen.state >> 16) & GAME_RAND_MAX;
}

uint32_t MixSeed(uint64_t microseconds, uint64_t count) {
    // splitmix64's finaliser: one bit of difference changes half the result.
    uint64_t z = microseconds + count * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return uint32_t(z ^ (z >> 32));
}

uint32_t RandomDealSeed() {
    static std::atomic<uint64_t> calls{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The counter sets apart two calls that fall in the same microsecond.
    return MixSeed(uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), calls++);
}
