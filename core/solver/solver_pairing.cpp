/*
 * Tests whether tiles can still be paired off, first within one group, then over the whole
 * position by a looser game in which a taken tile still serves as partner to others of its group.
 * MakeLooseStart counts the holders once, and each run works on a copy. A run that gets stuck
 * proves that no clearing uses the given pairs; one that clears proves nothing. The times a
 * clearing run records let SplitStuckInLooseGame skip many replays.
 */
#include "core/solver/solver_pairing.h"

#include <array>
#include <utility>

// Returns the full count even past four, so callers can tell a group of exactly four; slots beyond
// the count are left as they were.
int FirstFour(const TileMask& tiles, std::array<int, 4>& first) {
    int n = 0;
    ForEachTile(tiles, [&](int i) {
        if (n < 4) first[size_t(n)] = i;
        ++n;
    });
    return n;
}

GroupSplit SplitGroup(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& groupLeft) {
    GroupSplit split;
    std::array<int, 4> t{};
    const int n = FirstFour(groupLeft, t);
    if (n % 2 != 0) {
        split.lost = true;
    } else if (n == 2) {
        split.lost = !PairAllowed(tiles, ruledOut, t[0], t[1]);
        split.settled[0] = {t[0], t[1]};
        split.settledCount = split.lost ? 0 : 1;
    } else if (n == 4) {
        int ways = 0;
        for (int way = 0; way < 3; ++way) {
            if (!SplitAllowed(tiles, ruledOut, t, way)) continue;
            ++ways;
            const auto& w = SPLIT_WAYS[way];
            // Each allowed way overwrites the one before, so these pairs mean something only when
            // ways ends at 1.
            split.settled[0] = {t[size_t(w[0])], t[size_t(w[1])]};
            split.settled[1] = {t[size_t(w[2])], t[size_t(w[3])]};
        }
        split.lost = ways == 0;
        // Two different splits of four share no pair.
        split.settledCount = ways == 1 ? 2 : 0;
    } else if (n > 4) {
        // For larger groups this checks only that each tile has some allowed partner; passing does
        // not prove that the whole group can be paired.
        ForEachTile(groupLeft, [&](int a) {
            bool any = false;
            ForEachTile(groupLeft, [&](int b) { any = any || (a != b && PairAllowed(tiles, ruledOut, a, b)); });
            split.lost = split.lost || !any;
        });
    }
    return split;
}

LooseStart MakeLooseStart(const SolverTiles& tiles, const TileMask& present) {
    LooseStart start;
    start.present = present;
    start.holders.fill(0);
    ForEachTile(present, [&](int t) {
        for (int e = tiles.heldStart[size_t(t)]; e < tiles.heldStart[size_t(t) + 1]; ++e) {
            // An entry packs the held tile above two bits for the kind of hold: 22 is tile 5, kind
            // 2.
            const int entry = tiles.heldList[size_t(e)];
            start.holders[size_t(entry >> 2)] += HolderUnit(entry & 3);
        }
    });
    ForEachTile(present, [&](int t) {
        if (HoldersLetGo(start.holders[size_t(t)])) start.free.set(t);
    });
    return start;
}

// Rounds as in the mask-by-mask reading of the rules: in each, the tiles
// freed by the last round's takes become free, then every free tile whose
// group changed is taken if it can go; taking moves a tile from free to
// gone, so the takes of one round do not depend on each other's order.
bool LooseClearingExists(const SolverTiles& tiles, const RuledOut& ruledOut, const LooseStart& start,
                         const SettledPair* pairs, int count, LooseTimes* times, TileMask* stuck) {
    // Left unfilled, so it may be read only for tiles in settled.
    std::array<int16_t, SOLVER_MAX_TILES> partner;
    TileMask settled;
    for (int i = 0; i < count; ++i) {
        partner[size_t(pairs[i].a)] = int16_t(pairs[i].b);
        partner[size_t(pairs[i].b)] = int16_t(pairs[i].a);
        settled.set(pairs[i].a);
        settled.set(pairs[i].b);
    }
    std::array<uint32_t, SOLVER_MAX_TILES> holders = start.holders;
    TileMask left = start.present;
    TileMask free;
    TileMask gone;  // taken in the looser game, still present in the real one
    TileMask newlyFree = start.free;
    TileMask changedGroups = start.present;
    std::array<int16_t, SOLVER_MAX_TILES> taken;
    for (int16_t pass = 0;; ++pass) {
        free |= newlyFree;
        ForEachTile(newlyFree, [&](int t) {
            if (times) times->freed[size_t(t)] = pass;
            changedGroups |= tiles.groupTiles[size_t(tiles.group[size_t(t)])];
        });
        // Counting gone tiles as partners is what makes the game looser: one tile can serve
        // several others.
        TileMask partners = free;
        partners |= gone;
        int takenCount = 0;
        ForEachTile(free & changedGroups, [&](int t) {
            if (settled.test(t)) {
                if (partners.test(partner[size_t(t)])) taken[size_t(takenCount++)] = int16_t(t);
                return;
            }
            const TileMask& mates = tiles.mates[size_t(t)];
            const TileMask& out = ruledOut[size_t(t)];
            uint64_t any = 0;
            for (size_t w = 0; w < partners.words.size(); ++w)
                any |= partners.words[w] & mates.words[w] & ~out.words[w];
            if (any != 0) taken[size_t(takenCount++)] = int16_t(t);
        });
        // Each earlier round took at least one tile, so the loop ends; with nothing taken, no
        // later round could differ.
        if (takenCount == 0) break;
        changedGroups = TileMask{};
        newlyFree = TileMask{};
        for (int i = 0; i < takenCount; ++i) {
            const int t = taken[size_t(i)];
            if (times) times->taken[size_t(t)] = pass;
            left.reset(t);
            free.reset(t);
            gone.set(t);
        }
        for (int i = 0; i < takenCount; ++i) {
            const int t = taken[size_t(i)];
            changedGroups |= tiles.groupTiles[size_t(tiles.group[size_t(t)])];
            for (int e = tiles.heldStart[size_t(t)]; e < tiles.heldStart[size_t(t) + 1]; ++e) {
                const int entry = tiles.heldList[size_t(e)];
                const size_t u = size_t(entry >> 2);
                // Counts go on falling after a tile is free; testing free keeps it from being
                // freed again with a later round recorded.
                if (HoldersLetGo(holders[u] -= HolderUnit(entry & 3)) && left.test(int(u)) && !free.test(int(u)))
                    newlyFree.set(int(u));
            }
        }
    }
    if (stuck) *stuck = left;
    return left.none();
}

// Asks whether the earlier taken of the two could have waited for the other without changing the
// run. It could if no present tile it holds became free in between. With a taken in round 2 and b
// in round 5, a neighbour freed in round 3, 4 or 5 spoils it; one freed by round 2 did not need a
// gone, and one freed in round 6 still gets its turn. The times must come from a run that cleared
// this position.
bool GoTogetherInLooseRun(const SolverTiles& tiles, const LooseTimes& times, const TileMask& present, int a, int b) {
    if (times.taken[size_t(a)] > times.taken[size_t(b)]) std::swap(a, b);
    const int16_t from = times.taken[size_t(a)];
    const int16_t to = times.taken[size_t(b)];
    bool kept = true;
    ForEachTile(tiles.holds[size_t(a)] & present,
                [&](int h) { kept = kept && (times.freed[size_t(h)] <= from || times.freed[size_t(h)] > to); });
    return kept;
}

bool SplitStuckInLooseGame(const SolverTiles& tiles, const RuledOut& ruledOut, const LooseStart& start,
                           const LooseTimes& times, SettledPair* pairs, int count, const std::array<int, 4>& four,
                           int way, TileMask* stuck, uint64_t* played) {
    const auto& w = SPLIT_WAYS[way];
    const int a = four[size_t(w[0])], b = four[size_t(w[1])], c = four[size_t(w[2])], d = four[size_t(w[3])];
    // If both pairs can go together in the recorded run, that run also clears under this split, so
    // no replay is needed.
    if (GoTogetherInLooseRun(tiles, times, start.present, a, b) &&
        GoTogetherInLooseRun(tiles, times, start.present, c, d))
        return false;
    // The array needs room for two pairs past count; the caller's own pairs stay untouched, and
    // the next call overwrites these.
    pairs[count] = {a, b};
    pairs[count + 1] = {c, d};
    if (played) ++*played;
    // No times are passed on, so the recorded ones still describe the run without this split when
    // the next is tried.
    return !LooseClearingExists(tiles, ruledOut, start, pairs, count + 2, nullptr, stuck);
}
