// The positions a search has found lost, so that it never searches one twice
// when different orders of the same pairs lead back to it. Keys are whole
// masks, never hashes alone, so a hit is always the same position.
#pragma once

#include <cstdint>
#include <vector>

#include "core/solver/solver_tiles.h"

class DeadTable {
public:
    // Past this many positions the table stops growing and forgets nothing,
    // it only learns nothing new: the search stays exact, only slower.
    static constexpr size_t MAX_SLOTS = size_t(1) << 22;

    bool Contains(const TileMask& key) const;
    void Insert(const TileMask& key);
    size_t size() const { return used_; }
    size_t bytes() const { return slots_.capacity() * sizeof(TileMask); }

private:
    size_t Home(const TileMask& key) const;
    void Grow();

    std::vector<TileMask> slots_;  // the empty mask marks a free slot: it is never lost
    size_t used_ = 0;
};
