#include "core/solver_job.h"

namespace {

// All of them when not even the deal can be cleared, or the search gave up
// on every step.
uint32_t MovesBackToWinnable(const SolverJob& job, const SolverOptions& options, const std::atomic<bool>* cancel,
                             bool& cancelled) {
    Board board = job.board;
    uint32_t tilesLeft = job.tilesLeft;
    uint32_t moves = 0;
    for (;;) {
        const Verdict verdict = SolveBoard(board, options).verdict;
        // A cancelled search says unknown, which must not count as lost.
        if (cancel && cancel->load()) {
            cancelled = true;
            return 0;
        }
        if (verdict == Verdict::winnable) return moves;
        if (tilesLeft >= FULL_BOARD_TILES || !UndoPair(board, job.moveHistory[tilesLeft / 2])) return moves;
        tilesLeft += 2;
        ++moves;
    }
}

}  // namespace

SolverAnswer AnswerSolverJob(const SolverJob& job, const std::atomic<bool>* cancel) {
    SolverAnswer answer{.id = job.id, .question = job.question};
    SolverOptions options;
    options.cancel = cancel;
    if (job.question == SolverQuestion::MovesBack) {
        answer.movesBack = MovesBackToWinnable(job, options, cancel, answer.cancelled);
        return answer;
    }
    const SolveResult result = SolveBoard(job.board, options);
    answer.cancelled = cancel && cancel->load();
    if (answer.cancelled) return answer;
    answer.verdict = result.verdict;
    if (result.verdict == Verdict::winnable && !result.pairs.empty()) answer.firstPair = result.pairs.front();
    return answer;
}
