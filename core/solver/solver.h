// Whether a position can still be cleared, and a clearing when it can: an
// exhaustive search over the pairs the game's rules allow.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/board.h"

enum class Verdict : uint8_t { unknown, winnable, unwinnable };

const char* VerdictName(Verdict verdict);  // "winnable", "unwinnable", "unknown"

struct SolverPair {
    TileIndex first;
    TileIndex second;
};

// The budget the verdict table was made with, which decides every game
// number's deal: the hardest takes 1.25 million, some 6 seconds on one core;
// the median deal takes a dozen.
constexpr uint64_t DEFAULT_SOLVER_NODES = 5'000'000;

struct SolverOptions {
    uint64_t nodeBudget = DEFAULT_SOLVER_NODES;
    // Off, the search tries every pair at every step and judges no position
    // lost before it has searched it (it still skips positions it searched
    // already): the slow reference the pruned search is checked against.
    bool pruning = true;
    // Off, only the search over moves runs, never the one over splits: each
    // is checked against the other.
    bool searchSplits = true;
    // Set from another thread, it ends the search soon, with `unknown`.
    const std::atomic<bool>* cancel = nullptr;
    // Off, no quick random games are played before the searches: a verdict
    // must not depend on them.
    bool playouts = true;
};

struct SolveResult {
    Verdict verdict = Verdict::unknown;
    std::vector<SolverPair> pairs;  // the clearing, in order; empty unless winnable
    uint64_t nodes = 0;             // positions searched, looser games played over splits, and quick games played
};

// Any position: a full deal, a game in progress, after shuffles. The same
// board always gives the same answer and the same pairs. `unknown` means the
// node budget ran out (or the board holds more tiles than the solver can
// number, which no game reaches), or that the search was cancelled.
SolveResult SolveBoard(const Board& board, const SolverOptions& options = {});
