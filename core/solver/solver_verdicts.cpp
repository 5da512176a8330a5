#include "core/solver/solver_verdicts.h"

// One letter per game number from 1 on: W winnable, U unwinnable, - unknown.
// Generated from core/solver_verdicts.txt at configure time.
extern const char DEAL_VERDICT_LETTERS[];

Verdict DealVerdict(uint16_t number) {
    if (number == 0) return Verdict::unknown;
    switch (DEAL_VERDICT_LETTERS[number - 1]) {
        case 'W': return Verdict::winnable;
        case 'U': return Verdict::unwinnable;
        default: return Verdict::unknown;
    }
}

uint16_t DrawWinnableNumber(GameGenerator& gen, uint32_t now) {
    GameSrand(gen, now);
    const uint16_t first = uint16_t(GameRand(gen));
    uint16_t number = first;
    // Almost every number is known winnable; the bound only keeps a broken table from looping.
    for (uint32_t draws = 1; DealVerdict(number) != Verdict::winnable; ++draws) {
        if (draws > GAME_RAND_MAX) return first;
        number = uint16_t(GameRand(gen));
    }
    return number;
}
