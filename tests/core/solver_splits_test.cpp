// The search over splits on its own, against verdicts known another way:
// by hand, by the plain search that tries every order, and by the move
// search on the deals it decides in its first rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/solver/solver_splits.h"
#include "tests/core/solver_positions.h"

namespace {

struct Split {
    Verdict verdict = Verdict::unknown;
    std::vector<SolverPair> pairs;
};

Split SearchBoard(const Board& board, uint64_t runs = 2'000'000) {
    SolverTiles tiles;
    EXPECT_TRUE(ReadSolverTiles(board, tiles));
    SplitSearch search(tiles, tiles.all);
    EXPECT_TRUE(search.fits());
    const SplitOutcome outcome = search.Search(runs);
    Split split;
    if (outcome == SplitOutcome::stuck) split.verdict = Verdict::unwinnable;
    if (outcome != SplitOutcome::cleared) {
        EXPECT_TRUE(search.clearing().empty());
        return split;
    }
    split.verdict = Verdict::winnable;
    for (const SettledPair& p : search.clearing())
        split.pairs.push_back(SolverPair{tiles.where[size_t(p.a)], tiles.where[size_t(p.b)]});
    return split;
}

void ExpectVerdict(const Board& board, Verdict expected, const std::string& what) {
    const Split split = SearchBoard(board);
    EXPECT_EQ(VerdictName(split.verdict), std::string(VerdictName(expected))) << what;
    if (split.verdict == Verdict::winnable) {
        EXPECT_EQ(ReplayFault(board, split.pairs), "") << what;
    }
}

TEST(SplitSearch, HandLaidPositions) {
    for (const HandCase& c : HandCases()) ExpectVerdict(c.board, c.verdict, c.name);
}

// Ends of games, some after a shuffle, small enough for the plain search.
TEST(SplitSearch, AgreesWithThePlainSearch) {
    int verdicts[3] = {};
    for (uint16_t number = 1; number <= 160; ++number) {
        Board board = PlayedDown(number, number % 3 == 0 ? 24 : 30);
        if (number % 4 == 0) board = Shuffled(board, number);
        SolverOptions plain;
        plain.pruning = false;
        const Verdict known = SolveBoard(board, plain).verdict;
        ASSERT_NE(known, Verdict::unknown) << number;
        ++verdicts[int(known)];
        ExpectVerdict(board, known, "end of game " + std::to_string(number));
    }
    EXPECT_GT(verdicts[int(Verdict::winnable)], 10);
    EXPECT_GT(verdicts[int(Verdict::unwinnable)], 50);
}

// Games in progress, a hundred tiles left and some shuffled, against the
// move search alone: both kinds of verdict, with the splits' search going
// deep enough to learn and go back over many choices.
TEST(SplitSearch, AgreesWithTheMoveSearchOnGamesInProgress) {
    int verdicts[3] = {};
    for (uint16_t number = 1; number <= 300; ++number) {
        Board board = PlayedDown(number, 100);
        if (number % 4 == 0) board = Shuffled(board, number);
        SolverOptions moves;
        moves.searchSplits = false;
        const Verdict known = SolveBoard(board, moves).verdict;
        ++verdicts[int(known)];
        if (known != Verdict::unknown) ExpectVerdict(board, known, "game in progress " + std::to_string(number));
    }
    EXPECT_GT(verdicts[int(Verdict::winnable)], 80);
    EXPECT_GT(verdicts[int(Verdict::unwinnable)], 80);
}

// Whole deals, against the move search alone where it decides them soon:
// the first deals, nearly all winnable, and the first unwinnable ones.
TEST(SplitSearch, WholeDealsAsTheMoveSearchHasThem) {
    std::vector<uint16_t> numbers{117, 166, 213, 266, 298, 325, 375, 385, 390, 402, 455, 488, 549};
    for (uint16_t number = 1; number <= 40; ++number) numbers.push_back(number);
    int verdicts[3] = {};
    for (uint16_t number : numbers) {
        SolverOptions moves;
        moves.searchSplits = false;
        moves.nodeBudget = 20'000;
        const Verdict known = SolveBoard(Dealt(number), moves).verdict;
        ++verdicts[int(known)];
        if (known != Verdict::unknown) ExpectVerdict(Dealt(number), known, "deal " + std::to_string(number));
    }
    EXPECT_GT(verdicts[int(Verdict::winnable)], 30);
    EXPECT_GT(verdicts[int(Verdict::unwinnable)], 10);
}

// Deals the move search alone leaves open after millions of positions.
TEST(SplitSearch, DecidesDealsTheMoveSearchDoesNot) {
    for (uint16_t number : {659, 739, 14357, 44844})
        ExpectVerdict(Dealt(number), Verdict::unwinnable, std::to_string(number));
    for (uint16_t number : {19394, 42068, 54253})
        ExpectVerdict(Dealt(number), Verdict::winnable, std::to_string(number));
}

TEST(SplitSearch, RunsOutAsUnknown) {
    const Split split = SearchBoard(Dealt(10), 20);
    EXPECT_EQ(split.verdict, Verdict::unknown);
    EXPECT_TRUE(split.pairs.empty());
}

}  // namespace
