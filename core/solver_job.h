// What the solver's help in play asks, as plain data: a worker thread
// answers it from its own copy of the position and touches no game.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/board.h"
#include "core/board_moves.h"
#include "core/solver/solver.h"

enum class SolverQuestion : uint8_t {
    FirstPair,  // the first pair of a clearing, or whether none is left
    MovesBack,  // how many moves to take back before the board can be cleared
};

struct SolverJob {
    uint64_t id = 0;  // the game's count of questions: an answer to an older one is dropped
    SolverQuestion question = SolverQuestion::FirstPair;
    Board board{};
    uint32_t tilesLeft = 0;
    MoveHistory moveHistory{};  // MovesBack: the moves that may be taken back
};

struct SolverAnswer {
    uint64_t id = 0;
    SolverQuestion question = SolverQuestion::FirstPair;
    Verdict verdict = Verdict::unknown;     // FirstPair: of the position
    std::optional<SolverPair> firstPair{};  // FirstPair, when winnable
    uint32_t movesBack = 0;                 // MovesBack
    bool cancelled = false;                 // `cancel` was set: nothing above holds
};

// Any thread; `cancel`, when given, may be set from another to end it soon.
SolverAnswer AnswerSolverJob(const SolverJob& job, const std::atomic<bool>* cancel = nullptr);
