#include "core/solver_pairing.h"

#include <utility>

namespace {

// When a and b lie in one row joined by present tiles, each the single
// right neighbour of the one before, every tile between has a present tile at
// both sides until a or b goes; and a and b go together. So the tiles between,
// and all they cover, wait for the pair.
TileMask WaitingBetween(const SolverTiles& tiles, const TileMask& present, int a, int b) {
    TileMask between;
    if (tiles.where[size_t(a)].x > tiles.where[size_t(b)].x) std::swap(a, b);
    for (int t = tiles.rightNext[size_t(a)];; t = tiles.rightNext[size_t(t)]) {
        if (t < 0 || !present.test(t)) return TileMask{};
        if (t == b) break;
        between.set(t);
        between |= tiles.under[size_t(t)];
    }
    return between;
}

}  // namespace

GroupSplit SplitGroup(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& groupLeft) {
    GroupSplit split;
    std::array<int, 4> t{};
    int n = 0;
    ForEachTile(groupLeft, [&](int i) {
        if (n < 4) t[size_t(n)] = i;
        ++n;
    });
    auto allowed = [&](int i, int j) { return PairAllowed(tiles, ruledOut, t[size_t(i)], t[size_t(j)]); };
    if (n % 2 != 0) {
        split.lost = true;
    } else if (n == 2) {
        split.lost = !allowed(0, 1);
        split.settled[0] = {t[0], t[1]};
        split.settledCount = split.lost ? 0 : 1;
    } else if (n == 4) {
        static constexpr int WAYS[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        int ways = 0;
        for (const auto& w : WAYS) {
            if (!allowed(w[0], w[1]) || !allowed(w[2], w[3])) continue;
            ++ways;
            split.settled[0] = {t[size_t(w[0])], t[size_t(w[1])]};
            split.settled[1] = {t[size_t(w[2])], t[size_t(w[3])]};
        }
        split.lost = ways == 0;
        // Two different splits of four share no pair.
        split.settledCount = ways == 1 ? 2 : 0;
    } else if (n > 4) {
        ForEachTile(groupLeft, [&](int a) {
            bool any = false;
            ForEachTile(groupLeft, [&](int b) { any = any || (a != b && PairAllowed(tiles, ruledOut, a, b)); });
            split.lost = split.lost || !any;
        });
    }
    return split;
}

bool SettledPairsCanGo(const SolverTiles& tiles, const TileMask& present, const SettledPair* pairs, int count) {
    struct Waiting {
        TileMask both;
        TileMask over;     // what covers either tile, however high
        TileMask between;  // what waits for the pair in its row
    };
    std::array<Waiting, SOLVER_MAX_TILES / 2> waiting;
    TileMask waitingTiles;
    for (int i = 0; i < count; ++i) {
        const auto [a, b] = pairs[i];
        Waiting& w = waiting[size_t(i)];
        w.both.set(a);
        w.both.set(b);
        w.over = tiles.over[size_t(a)];
        w.over |= tiles.over[size_t(b)];
        w.between = WaitingBetween(tiles, present, a, b);
        waitingTiles |= w.both;
    }
    // Takes out, round by round, the pairs nothing still waiting holds up;
    // what stays in waits on itself through a loop.
    for (bool progress = true; progress && count > 0;) {
        progress = false;
        TileMask held;
        for (int i = 0; i < count; ++i) held |= waiting[size_t(i)].between;
        for (int i = 0; i < count;) {
            Waiting& w = waiting[size_t(i)];
            if (w.over.intersects(waitingTiles) || w.both.intersects(held)) {
                ++i;
                continue;
            }
            waitingTiles.remove(w.both);
            w = waiting[size_t(--count)];
            progress = true;
        }
    }
    return count == 0;
}

bool LooseClearingExists(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& present) {
    TileMask left = present;
    TileMask free;
    TileMask gone;  // taken in the looser game, still present in the real one
    // Only tiles near a change need a second look: those the taken tiles
    // held, and the group mates of tiles taken or freed.
    TileMask look = present;
    while (!look.none()) {
        TileMask changedGroups;
        ForEachTile(look & left, [&](int t) {
            if (free.test(t) || !SolverTileFree(tiles, left, t)) return;
            free.set(t);
            changedGroups |= tiles.groupTiles[size_t(tiles.group[size_t(t)])];
        });
        TileMask partners = free;
        partners |= gone;
        TileMask taken;
        changedGroups |= look;
        ForEachTile(free & changedGroups, [&](int t) {
            TileMask candidates = partners & tiles.groupTiles[size_t(tiles.group[size_t(t)])];
            candidates.remove(ruledOut[size_t(t)]);
            candidates.remove(tiles.under[size_t(t)]);
            candidates.remove(tiles.over[size_t(t)]);
            candidates.reset(t);
            if (!candidates.none()) taken.set(t);
        });
        left.remove(taken);
        free.remove(taken);
        gone |= taken;
        look = TileMask{};
        ForEachTile(taken, [&](int t) {
            look |= tiles.holds[size_t(t)];
            look |= tiles.groupTiles[size_t(tiles.group[size_t(t)])];
        });
        look = look & left;
    }
    return left.none();
}
