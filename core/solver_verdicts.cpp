#include "core/solver_verdicts.h"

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
