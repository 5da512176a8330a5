// The solver's questions as a worker answers them, and searches told to stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>

#include "core/board_rules.h"
#include "core/solver/solver.h"
#include "core/solver/solver_splits.h"
#include "core/solver/solver_tiles.h"
#include "core/solver_job.h"
#include "tests/core/boards.h"

namespace {

const std::atomic<bool> STOPPED{true};

TEST(SolverCancel, AFlagAlreadySetStopsEitherSearchWithNothingDecided) {
    const Board deal = Dealt(1);
    ASSERT_EQ(SolveBoard(deal).verdict, Verdict::winnable);
    SolverOptions options;
    options.cancel = &STOPPED;
    const SolveResult stopped = SolveBoard(deal, options);
    EXPECT_EQ(stopped.verdict, Verdict::unknown);
    EXPECT_TRUE(stopped.pairs.empty());
    EXPECT_EQ(stopped.nodes, 0u);

    SolverTiles tiles;
    ASSERT_TRUE(ReadSolverTiles(deal, tiles));
    SplitSearch free(tiles, tiles.all);
    ASSERT_TRUE(free.fits());
    ASSERT_EQ(free.Search(DEFAULT_SOLVER_NODES), SplitOutcome::cleared);
    SplitSearch told(tiles, tiles.all);
    EXPECT_EQ(told.Search(DEFAULT_SOLVER_NODES, &STOPPED), SplitOutcome::outOfRuns);
    EXPECT_TRUE(told.clearing().empty());
}

// Two stacks whose tops each hide the other's partner, beside 29 free pairs
// of kinds of their own: lost, yet the reference search, without pruning,
// goes through every set of the free pairs first, some 2^29 positions, far
// longer than this test waits. Only the flag set from this thread ends it.
Board TrapBesideFreePairs() {
    Board board;
    board.at(0, 0, 0) = 1;
    board.at(0, 0, 1) = 2;
    board.at(8, 0, 0) = 2;
    board.at(8, 0, 1) = 1;
    int32_t kind = 3;
    int tiles = 0;
    const auto lay = [&](int x, int y) {
        board.at(x, y, 0) = kind;
        if (++tiles % 2 == 0) ++kind;
    };
    for (int y = 0; y < BOARD_HEIGHT; y += 2)
        for (int x = 12; x < BOARD_WIDTH; x += 4) lay(x, y);
    for (int y = 4; y < BOARD_HEIGHT; y += 2)
        for (int x = 0; x <= 8; x += 4) lay(x, y);
    return board;
}

TEST(SolverCancel, AFlagSetFromAnotherThreadEndsARunningSearch) {
    const Board board = TrapBesideFreePairs();
    ASSERT_EQ(SolveBoard(board).verdict, Verdict::unwinnable);  // the pruned search sees it at once
    SolverOptions options;
    options.nodeBudget = UINT64_MAX;
    options.pruning = false;
    std::atomic<bool> stop{false};
    options.cancel = &stop;
    std::promise<SolveResult> promise;
    std::future<SolveResult> result = promise.get_future();
    std::thread worker([&] { promise.set_value(SolveBoard(board, options)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        worker.detach();  // still searching: the process ends it
        FAIL() << "the search went on after the flag was set";
    }
    worker.join();
    const SolveResult stopped = result.get();
    EXPECT_EQ(stopped.verdict, Verdict::unknown);
    EXPECT_GT(stopped.nodes, 0u);  // it was under way
}

// Both questions, from a game one pair into deal 1: answered, then stopped.
TEST(SolverJob, AnswersEitherQuestionAndAStoppedOneAnswersNothing) {
    SolverJob job{.id = 7, .board = Dealt(1), .tilesLeft = FULL_BOARD_TILES};
    const SolveResult deal = SolveBoard(job.board);
    ASSERT_EQ(deal.verdict, Verdict::winnable);
    job.tilesLeft -= 2;
    job.moveHistory[job.tilesLeft / 2] = RemovePair(job.board, deal.pairs[0].first, deal.pairs[0].second);

    for (const SolverQuestion question : {SolverQuestion::FirstPair, SolverQuestion::MovesBack}) {
        SCOPED_TRACE(int(question));
        job.question = question;
        const SolverAnswer answer = AnswerSolverJob(job);
        EXPECT_EQ(answer.id, 7u);
        EXPECT_EQ(answer.question, question);
        EXPECT_FALSE(answer.cancelled);
        if (question == SolverQuestion::FirstPair) {
            EXPECT_EQ(answer.verdict, Verdict::winnable);
            ASSERT_TRUE(answer.firstPair);
            const auto [a, b] = *answer.firstPair;
            EXPECT_TRUE(IsTileFree(job.board, a) && IsTileFree(job.board, b) && TilesMatch(job.board[a], job.board[b]));
            Board after = job.board;
            RemovePair(after, a, b);
            EXPECT_EQ(SolveBoard(after).verdict, Verdict::winnable);
        }
        EXPECT_EQ(answer.movesBack, 0u);  // still clearable where it stands

        const SolverAnswer stopped = AnswerSolverJob(job, &STOPPED);
        EXPECT_EQ(stopped.id, 7u);
        EXPECT_TRUE(stopped.cancelled);
        EXPECT_EQ(stopped.verdict, Verdict::unknown);
        EXPECT_FALSE(stopped.firstPair);
        EXPECT_EQ(stopped.movesBack, 0u);
    }
}

}  // namespace
