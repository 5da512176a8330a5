/*
 * An open-addressed set of whole masks with linear probing: Contains and Insert walk from the same
 * home slot until they meet the key or a free slot.
 */
#include "core/solver/solver_dead_table.h"

size_t DeadTable::Home(const TileMask& key) const {
    uint64_t h = 0x9E3779B97F4A7C15u;
    for (uint64_t w : key.words) {
        h ^= w;
        h *= 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
    }
    // This mask works as a modulo because Grow keeps the slot count a power of two.
    return size_t(h) & (slots_.size() - 1);
}

bool DeadTable::Contains(const TileMask& key) const {
    if (slots_.empty()) return false;
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == key) return true;
        if (slots_[i].none()) return false;
    }
}

void DeadTable::Insert(const TileMask& key) {
    if (key.none()) return;
    // Kept at most half full, so a probe always meets a free slot.
    if (2 * (used_ + 1) > slots_.size()) {
        if (slots_.size() >= MAX_SLOTS) return;
        Grow();
    }
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == key) return;
        if (slots_[i].none()) {
            slots_[i] = key;
            ++used_;
            return;
        }
    }
}

void DeadTable::Grow() {
    std::vector<TileMask> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? size_t(1) << 12 : old.size() * 2, TileMask{});
    used_ = 0;
    // Home depends on the slot count, so each key is placed anew; 2048 keys leaving 4096 slots fit
    // 8192 without growing again.
    for (const TileMask& key : old)
        if (!key.none()) Insert(key);
}
