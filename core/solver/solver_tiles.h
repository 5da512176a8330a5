// The solver's own view of a position: the tiles numbered 0..count-1, each
// with the tiles that cover it and its two sides as bit masks, so that
// freeness is a few word operations instead of a scan of the grid.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/board.h"

constexpr int SOLVER_MAX_TILES = 192;

// Without a popcount instruction in the baseline, std::popcount is a library
// call; this inline form is several times cheaper there.
constexpr int CountBits(uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555u);
    w = (w & 0x3333333333333333u) + ((w >> 2) & 0x3333333333333333u);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((w * 0x0101010101010101u) >> 56);
}

struct TileMask {
    std::array<uint64_t, SOLVER_MAX_TILES / 64> words{};

    void set(int i) { words[std::size_t(i / 64)] |= uint64_t(1) << (i % 64); }
    void reset(int i) { words[std::size_t(i / 64)] &= ~(uint64_t(1) << (i % 64)); }
    bool test(int i) const { return (words[std::size_t(i / 64)] >> (i % 64)) & 1; }
    bool none() const {
        uint64_t any = 0;
        for (uint64_t w : words) any |= w;
        return any == 0;
    }
    bool intersects(const TileMask& o) const {
        uint64_t any = 0;
        for (std::size_t i = 0; i < words.size(); ++i) any |= words[i] & o.words[i];
        return any != 0;
    }
    int count() const {
        int n = 0;
        for (uint64_t w : words) n += CountBits(w);
        return n;
    }
    TileMask operator&(const TileMask& o) const {
        TileMask r;
        for (std::size_t i = 0; i < words.size(); ++i) r.words[i] = words[i] & o.words[i];
        return r;
    }
    TileMask& operator|=(const TileMask& o) {
        for (std::size_t i = 0; i < words.size(); ++i) words[i] |= o.words[i];
        return *this;
    }
    void remove(const TileMask& o) {
        for (std::size_t i = 0; i < words.size(); ++i) words[i] &= ~o.words[i];
    }
    friend bool operator==(const TileMask&, const TileMask&) = default;
};

// Calls fn(i) for every tile in the mask, lowest number first.
template <typename Fn>
void ForEachTile(const TileMask& mask, Fn&& fn) {
    for (std::size_t w = 0; w < mask.words.size(); ++w)
        for (uint64_t bits = mask.words[w]; bits != 0; bits &= bits - 1) fn(int(w * 64) + std::countr_zero(bits));
}

// The lowest tile in a mask that holds any.
inline int FirstTile(const TileMask& mask) {
    std::size_t w = 0;
    while (mask.words[w] == 0) ++w;
    return int(w * 64) + std::countr_zero(mask.words[w]);
}

struct SolverTiles {
    int count = 0;
    int groupCount = 0;
    std::array<TileIndex, SOLVER_MAX_TILES> where{};
    std::array<int32_t, SOLVER_MAX_TILES> kind{};
    std::array<uint8_t, SOLVER_MAX_TILES> group{};   // dense: 0..groupCount-1
    std::array<TileMask, SOLVER_MAX_TILES> above{};  // the next layer up, overlapping
    std::array<TileMask, SOLVER_MAX_TILES> left{};
    std::array<TileMask, SOLVER_MAX_TILES> right{};
    // Tiles that cannot go while this one lies: those it covers, and theirs.
    std::array<TileMask, SOLVER_MAX_TILES> under{};
    std::array<TileMask, SOLVER_MAX_TILES> over{};  // the other way round
    // Tiles whose freeness this one takes part in: it covers them or stands at their side.
    std::array<TileMask, SOLVER_MAX_TILES> holds{};
    // The same as lists, each entry a tile times 4 plus its side (HELD_*):
    // tile t's entries are heldList[heldStart[t]] up to heldStart[t + 1].
    std::array<uint16_t, SOLVER_MAX_TILES + 1> heldStart{};
    std::array<uint16_t, SOLVER_MAX_TILES * 15> heldList{};
    std::array<TileMask, SOLVER_MAX_TILES> groupTiles{};  // by dense group
    // The tile's group but itself and the tiles above or below it: the
    // partners it could ever go with.
    std::array<TileMask, SOLVER_MAX_TILES> mates{};
    TileMask all;
};

// How a tile takes part in another's freeness: it lies on it, or at its side.
constexpr int HELD_ABOVE = 0;
constexpr int HELD_LEFT = 1;
constexpr int HELD_RIGHT = 2;

// False when the board holds more tiles than SOLVER_MAX_TILES.
bool ReadSolverTiles(const Board& board, SolverTiles& tiles);

inline bool SolverTileFree(const SolverTiles& tiles, const TileMask& present, int t) {
    return !tiles.above[std::size_t(t)].intersects(present) &&
           (!tiles.left[std::size_t(t)].intersects(present) || !tiles.right[std::size_t(t)].intersects(present));
}
