// The compiled-in verdicts against the solver run again on a sample of deals.
#include <gtest/gtest.h>

#include <vector>

#include "core/solver/solver_verdicts.h"
#include "tests/core/boards.h"

TEST(DealVerdict, ASampleSolvesAgainToTheSameVerdict) {
    std::vector<uint16_t> sample;
    for (uint32_t n = 1; n <= 65535; n += 2731) sample.push_back(uint16_t(n));
    // The first unwinnable numbers too, which a spread sample may miss.
    for (uint32_t n = 1, found = 0; n <= 65535 && found < 4; ++n) {
        if (DealVerdict(uint16_t(n)) != Verdict::unwinnable) continue;
        sample.push_back(uint16_t(n));
        ++found;
    }
    for (uint16_t n : sample) {
        const Verdict known = DealVerdict(n);
        // The table was made with the default budget, so even a number it
        // left open comes out the same.
        EXPECT_EQ(VerdictName(SolveBoard(Dealt(n)).verdict), std::string(VerdictName(known))) << n;
    }
}

TEST(DealVerdict, TheTableIsWholeAndMostlyWinnable) {
    EXPECT_EQ(DealVerdict(0), Verdict::unknown);
    int counts[3] = {};
    for (uint32_t n = 1; n <= 65535; ++n) ++counts[int(DealVerdict(uint16_t(n)))];
    EXPECT_GT(counts[int(Verdict::winnable)], 60000);
    EXPECT_GT(counts[int(Verdict::unwinnable)], 100);
    EXPECT_EQ(DealVerdict(166), Verdict::unwinnable);  // lost at the first look
    EXPECT_EQ(DealVerdict(4), Verdict::winnable);
}
