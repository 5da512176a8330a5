/*
 * Puts questions about the current position to the solver and carries out the answers when they
 * come. AskSolver keeps the question's number in solverJob; OnSolverAnswer accepts only that
 * number and clears it, so an answer is acted on once at most.
 */
#include "core/flow_solver.h"

#include "core/flow_access.h"
#include "core/flow_play.h"
#include "core/flow_state.h"
#include "core/game_host.h"

namespace {

constexpr const char* UNWINNABLE_TEXT = "Из этой позиции раскладку уже не пройти.";
constexpr const char* SOLVER_CAPTION = "Velmora Tanzuri";

void AskSolver(Game& game, SolverQuestion question) {
    GameFields& g = FlowAccess::Fields(game);
    // The count goes up first, so numbers start at 1 and 0 stays free for "none". If question 3
    // follows question 2, the answer to 2 is dropped.
    const SolverJob job{++g.solverJobsAsked, question, g.board, g.tilesLeft, g.moveHistory};
    g.solverJob = job.id;
    g.host.StartSolverJob(job);
}

void ShowFirstPair(Game& game, const SolverAnswer& answer) {
    GameFields& g = FlowAccess::Fields(game);
    // A winnable verdict without a pair shows nothing, nor does a verdict that is neither of these
    // two.
    if (answer.verdict == Verdict::winnable && answer.firstPair) {
        g.solverPair = TMatchLine{2, {answer.firstPair->first, answer.firstPair->second}};
        g.solverPairShown = true;
        g.host.MarksChanged();
    } else if (answer.verdict == Verdict::unwinnable) {
        g.host.ShowInformation(UNWINNABLE_TEXT, SOLVER_CAPTION);
    }
}

}  // namespace

void ShowSolverPair(Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state)) return;
    AskSolver(game, SolverQuestion::FirstPair);
}

void BackToWinnable(Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state) || g.tilesLeft >= FULL_BOARD_TILES) return;
    AskSolver(game, SolverQuestion::MovesBack);
}

void OnSolverAnswer(Game& game, const SolverAnswer& answer) {
    GameFields& g = FlowAccess::Fields(game);
    if (g.solverJob == 0 || answer.id != g.solverJob) return;
    g.solverJob = 0;
    if (answer.cancelled) return;
    // Help taken only once it is given: a search stopped leaves the game fair.
    g.unfairGame = true;
    // Zero moves back leaves the board alone, as UndoMoves returns on a zero count.
    if (answer.question == SolverQuestion::FirstPair)
        ShowFirstPair(game, answer);
    else
        UndoMoves(game, answer.movesBack);
}
