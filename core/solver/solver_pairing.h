// Which pairs the tiles left of a group can still form, and whether the
// position could be cleared at all in a looser game. The search learns pairs that no
// clearing of its position takes ("ruled out"); with those and the covering
// of tiles, a group's split into pairs often has one way left. Every test
// here only says "lost" of a position that no order of pairs clears.
#pragma once

#include <array>

#include "core/solver/solver_tiles.h"

// Two tiles of which one covers the other, however deep, never go together:
// the lower one is not free while the upper one lies.
inline bool TilesApart(const SolverTiles& tiles, int a, int b) {
    return !tiles.under[std::size_t(a)].test(b) && !tiles.under[std::size_t(b)].test(a);
}

// For each tile, the partners ruled out for it (kept both ways round).
using RuledOut = std::array<TileMask, SOLVER_MAX_TILES>;

inline bool PairAllowed(const SolverTiles& tiles, const RuledOut& ruledOut, int a, int b) {
    return TilesApart(tiles, a, b) && !ruledOut[std::size_t(a)].test(b);
}

// The three splits of a group of four into two pairs, as places in the group.
constexpr int SPLIT_WAYS[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};

// The first four tiles of `tiles` in number order; returns how many it holds.
int FirstFour(const TileMask& tiles, std::array<int, 4>& first);

// Both pairs of the split of `four` are allowed.
inline bool SplitAllowed(const SolverTiles& tiles, const RuledOut& ruledOut, const std::array<int, 4>& four, int way) {
    const auto& w = SPLIT_WAYS[way];
    return PairAllowed(tiles, ruledOut, four[std::size_t(w[0])], four[std::size_t(w[1])]) &&
           PairAllowed(tiles, ruledOut, four[std::size_t(w[2])], four[std::size_t(w[3])]);
}

struct SettledPair {
    int a;
    int b;
};

// What is left of one group: `lost` when its tiles can no longer all be
// paired; else the pairs every possible split takes (at most two here).
struct GroupSplit {
    bool lost = false;
    int settledCount = 0;
    std::array<SettledPair, 2> settled{};
};

// Groups of two and four are judged exactly. Larger ones (no real set has
// them) are lost only when a tile has no allowed partner, and settle nothing.
GroupSplit SplitGroup(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& groupLeft);

// What covers and flanks each tile of one position, counted, so that the
// looser game below only counts down as tiles go. Made once for a position
// and played from many times. A tile's three counts share one word, a byte
// by side (HELD_*), so that a take counts down and tests freeness at once.
struct LooseStart {
    TileMask present;
    TileMask free;
    std::array<uint32_t, SOLVER_MAX_TILES> holders;
};
// One holder on `side`; and whether the counts leave the tile free.
constexpr uint32_t HolderUnit(int side) { return uint32_t(1) << (8 * side); }
constexpr bool HoldersLetGo(uint32_t holders) {
    return (holders & (0xFFu * HolderUnit(HELD_ABOVE))) == 0 &&
           ((holders & (0xFFu * HolderUnit(HELD_LEFT))) == 0 || (holders & (0xFFu * HolderUnit(HELD_RIGHT))) == 0);
}
LooseStart MakeLooseStart(const SolverTiles& tiles, const TileMask& present);

// A looser game than the real one: a free tile may go alone as long as one of
// its allowed partners is free too or already gone. Every clearing of the
// real game is a clearing of this one (of a real pair, the first tile goes
// with its partner free, the second after it), and here taking a tile never
// hurts, since tiles only get freer as others go; so taking whatever can go
// until nothing can decides it exactly. False: no clearing of the real game
// either. This catches rows and stacks that wait on each other in any loop.
// A settled pair's tiles take only each other, as in every clearing.
// When it clears, `times` (if given) tells in which round of the looser game
// each tile was first free and when it went; when it is stuck, `stuck` (if
// given) holds the tiles it could not take.
struct LooseTimes {
    std::array<int16_t, SOLVER_MAX_TILES> freed;
    std::array<int16_t, SOLVER_MAX_TILES> taken;
};
bool LooseClearingExists(const SolverTiles& tiles, const RuledOut& ruledOut, const LooseStart& start,
                         const SettledPair* pairs, int count, LooseTimes* times = nullptr, TileMask* stuck = nullptr);
inline bool LooseClearingExists(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& present,
                                const SettledPair* pairs, int count, LooseTimes* times = nullptr,
                                TileMask* stuck = nullptr) {
    return LooseClearingExists(tiles, ruledOut, MakeLooseStart(tiles, present), pairs, count, times, stuck);
}

// The looser game's run `times`, with the earlier of a and b held back until
// the later goes, is still a run when no tile the held one takes part in was
// freed in between; nothing else changes, so it clears with a and b going
// together.
bool GoTogetherInLooseRun(const SolverTiles& tiles, const LooseTimes& times, const TileMask& present, int a, int b);

// Whether even the looser game is stuck once the split of `four` is settled
// on top of the `count` pairs, which must have room for two more; `times`
// is the looser game's run with those pairs alone, which cleared. When both
// of the split's pairs already went together in that run it still clears,
// and no game is played; `played` (if given) counts the games played.
// `stuck` (if given) is as in LooseClearingExists.
bool SplitStuckInLooseGame(const SolverTiles& tiles, const RuledOut& ruledOut, const LooseStart& start,
                           const LooseTimes& times, SettledPair* pairs, int count, const std::array<int, 4>& four,
                           int way, TileMask* stuck = nullptr, uint64_t* played = nullptr);
