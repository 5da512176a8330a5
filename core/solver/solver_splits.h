// A second way to decide a position: choose how each group splits into
// pairs. Once every pair is fixed, taking any pair whose two tiles are free
// never hurts (tiles only get freer as others go), so a fixed pairing is
// cleared by taking pairs greedily or not at all. The search is over the
// splits, and the looser game with the chosen pairs settled cuts it short.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/solver/solver_pairing.h"

enum class SplitOutcome { cleared, stuck, outOfRuns };

// One position's search. Each Search starts from the top again, keeping all
// it learned before and taking the groups in another order: a search that
// went astray early does not stay there.
class SplitSearch {
public:
    SplitSearch(const SolverTiles& tiles, const TileMask& present);
    ~SplitSearch();

    // False when a group holds more than four tiles (no real set has them):
    // this search cannot split it, and Search must not be called.
    bool fits() const;
    // Stops early, as out of runs, once `cancel` is set.
    SplitOutcome Search(uint64_t moreRuns, const std::atomic<bool>* cancel = nullptr);
    const std::vector<SettledPair>& clearing() const;  // in order; empty unless cleared
    uint64_t runs() const;                             // looser games played in all

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
