// The solver's verdicts on positions laid by hand, on real deals and games
// in progress; every clearing it gives is replayed with the game's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/solver/solver.h"
#include "tests/core/solver_positions.h"

namespace {

// Both searches must reach the verdict written down for each position, so a wrong cut by the
// pruning shows apart from a fault common to both. Only a winnable result may carry pairs.
TEST(Solver, HandLaidPositionsWithAndWithoutPruning) {
    for (const HandCase& c : HandCases()) {
        for (bool pruning : {true, false}) {
            SolverOptions options;
            options.pruning = pruning;
            const SolveResult r = SolveBoard(c.board, options);
            // Comparing names makes a failure readable, and the std::string on one side makes sure
            // that text is compared, not addresses.
            EXPECT_EQ(VerdictName(r.verdict), std::string(VerdictName(c.verdict))) << c.name << " pruning " << pruning;
            if (r.verdict == Verdict::winnable) {
                EXPECT_EQ(ReplayFault(c.board, r.pairs), "") << c.name;
            } else {
                EXPECT_TRUE(r.pairs.empty()) << c.name;
            }
        }
    }
}

TEST(Solver, RealDealsClearUnderTheGameRules) {
    int winnable = 0;
    for (uint16_t number = 1; number <= 40; ++number) {
        const Board board = Dealt(number);
        const SolveResult r = SolveBoard(board);
        // The default options must be enough to decide each of these deals; an open one ends the
        // test here.
        ASSERT_NE(r.verdict, Verdict::unknown) << number;
        if (r.verdict != Verdict::winnable) continue;
        ++winnable;
        // A deal has 144 tiles, so a full clearing takes 144 / 2 = 72 pairs.
        EXPECT_EQ(r.pairs.size(), 72u) << number;
        EXPECT_EQ(ReplayFault(board, r.pairs), "") << number;
    }
    // At least 31 of the 40 deals must be winnable, or the replay above would have covered too
    // few.
    EXPECT_GT(winnable, 30);
}

TEST(Solver, SameBoardSameAnswer) {
    for (uint16_t number : {3, 10, 117}) {
        const Board board = Dealt(number);
        const SolveResult first = SolveBoard(board);
        const SolveResult again = SolveBoard(board);
        EXPECT_EQ(first.verdict, again.verdict) << number;
        // Equal node counts show that the search itself ran the same way, not just that it ended
        // in the same verdict.
        EXPECT_EQ(first.nodes, again.nodes) << number;
        // For an unwinnable deal both lists are empty, and the verdict and node count are all
        // there is to compare.
        ASSERT_EQ(first.pairs.size(), again.pairs.size()) << number;
        for (size_t i = 0; i < first.pairs.size(); ++i) {
            EXPECT_EQ(first.pairs[i].first, again.pairs[i].first) << number << " step " << i;
            EXPECT_EQ(first.pairs[i].second, again.pairs[i].second) << number << " step " << i;
        }
    }
}

TEST(Solver, GamesInProgressAndAfterShuffles) {
    int winnable = 0;
    int unwinnable = 0;
    for (uint16_t number = 1; number <= 30; ++number) {
        // Normally 22 pairs come off, 144 - 44 = 100, but play stops sooner when no pair is free,
        // so more tiles may remain.
        Board board = PlayedDown(number, 100);
        if (number % 2 == 0) board = Shuffled(board, number);
        const SolveResult r = SolveBoard(board);
        ASSERT_NE(r.verdict, Verdict::unknown) << number;
        if (r.verdict == Verdict::winnable) {
            ++winnable;
            // The expected length comes from the board itself because the number of tiles left can
            // vary; 100 tiles need 50 pairs.
            EXPECT_EQ(r.pairs.size(), CountTiles(board) / 2) << number;
            EXPECT_EQ(ReplayFault(board, r.pairs), "") << number;
        } else {
            ++unwinnable;
        }
    }
    // Both verdicts must turn up, so that neither branch above goes unused.
    EXPECT_GT(winnable, 0);
    EXPECT_GT(unwinnable, 0);
}

// The pruned search's "unwinnable" against the plain one, on ends of games
// small enough for the plain search to try every order.
TEST(Solver, UnwinnableHoldsWithPruningOff) {
    int checked = 0;
    // Stops after twelve comparisons, since the plain search is the costly part; the check at the
    // end demands that 120 games supply that many.
    for (uint16_t number = 1; number <= 120 && checked < 12; ++number) {
        const Board board = PlayedDown(number, 30);
        const SolveResult pruned = SolveBoard(board);
        // Only "unwinnable" is in question here: a winnable verdict brings its own proof in its
        // pairs, which can be replayed.
        if (pruned.verdict != Verdict::unwinnable) continue;
        SolverOptions plain;
        plain.pruning = false;
        EXPECT_EQ(SolveBoard(board, plain).verdict, Verdict::unwinnable) << number;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

// The quick games first only make the verdict come sooner: deals, the first
// lost ones among them, and games in progress have it the same without them.
TEST(Solver, VerdictsHoldWithThePlayoutsOff) {
    // Holds 64 boards: four chosen deals, then a deal and a game in progress for each of 30
    // numbers.
    std::vector<Board> boards;
    for (uint16_t number : {166, 213, 266, 298}) boards.push_back(Dealt(number));
    for (uint16_t number = 1; number <= 30; ++number) {
        boards.push_back(Dealt(number));
        Board board = PlayedDown(number, 100);
        if (number % 2 == 0) board = Shuffled(board, number);
        boards.push_back(board);
    }
    int verdicts[3] = {};
    for (size_t i = 0; i < boards.size(); ++i) {
        SolverOptions off;
        off.playouts = false;
        const SolveResult with = SolveBoard(boards[i]);
        const SolveResult without = SolveBoard(boards[i], off);
        // Together with the comparison below, this means that neither run may leave a board open.
        ASSERT_NE(with.verdict, Verdict::unknown) << "board " << i;
        EXPECT_EQ(VerdictName(without.verdict), std::string(VerdictName(with.verdict))) << "board " << i;
        // The clearing replayed is the one found without playouts, so it comes from the search
        // proper.
        if (without.verdict == Verdict::winnable) {
            EXPECT_EQ(ReplayFault(boards[i], without.pairs), "") << "board " << i;
        }
        ++verdicts[int(with.verdict)];
    }
    EXPECT_GT(verdicts[int(Verdict::winnable)], 30);
    // More than four, so at least one unwinnable board must come from outside the four deals put
    // in first.
    EXPECT_GT(verdicts[int(Verdict::unwinnable)], 4);
}

// A search cut short must answer "unknown" and never "unwinnable", because it has not ruled out
// the positions it did not reach. It also hands back no partial list of pairs and stays within the
// five nodes allowed.
TEST(Solver, BudgetRunsOutAsUnknown) {
    const Board board = Dealt(10);
    SolverOptions tight;
    tight.nodeBudget = 5;
    const SolveResult r = SolveBoard(board, tight);
    EXPECT_EQ(r.verdict, Verdict::unknown);
    EXPECT_TRUE(r.pairs.empty());
    EXPECT_LE(r.nodes, 5u);
}

}  // namespace
