#include "core/flow_solver.h"

#include "core/board_moves.h"
#include "core/flow_access.h"
#include "core/flow_play.h"
#include "core/flow_state.h"
#include "core/game_host.h"
#include "core/solver/solver.h"

namespace {

constexpr const char* UNWINNABLE_TEXT = "Из этой позиции раскладку уже не пройти.";
constexpr const char* SOLVER_CAPTION = "Velmora Tanzuri";

// How many moves must be taken back before the board can be cleared; all of
// them when not even the deal can be, or the search gave up on every step.
uint32_t MovesBackToWinnable(const Game& game) {
    const GameFields& g = FlowAccess::Fields(game);
    Board board = g.board;
    uint32_t tilesLeft = g.tilesLeft;
    uint32_t moves = 0;
    for (;;) {
        if (SolveBoard(board).verdict == Verdict::winnable) return moves;
        if (tilesLeft >= FULL_BOARD_TILES || !UndoPair(board, g.moveHistory[tilesLeft / 2])) return moves;
        tilesLeft += 2;
        ++moves;
    }
}

}  // namespace

void ShowSolverPair(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state)) return;
    g.unfairGame = true;
    const SolveResult result = SolveBoard(g.board);
    if (result.verdict == Verdict::winnable && !result.pairs.empty()) {
        g.solverPair = TMatchLine{2, {result.pairs[0].first, result.pairs[0].second}};
        g.solverPairShown = true;
        g.host.MarksChanged();
    } else if (result.verdict == Verdict::unwinnable) {
        g.host.ShowInformation(UNWINNABLE_TEXT, SOLVER_CAPTION);
    }
}

void BackToWinnable(Game& game) {
    GameFields& g = FlowAccess::Fields(game);
    if (!TakesBoardCommands(g.state) || g.tilesLeft >= FULL_BOARD_TILES) return;
    g.unfairGame = true;
    UndoMoves(game, MovesBackToWinnable(game));
}
