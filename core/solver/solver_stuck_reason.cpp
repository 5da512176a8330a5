// Which facts a stuck looser game rests on.
#include "core/solver/solver_split_facts.h"

#include <algorithm>

// What denies the free stuck tile t every partner that was free or gone:
// those pairs' being ruled out or, when its group had one split left, what
// ruled out the other two.
Levels SplitGroups::DeniedLevels(const SplitFacts& facts, int t, const TileMask& blocked, int assumed) const {
    const int g = tiles_.group[size_t(t)];
    const Group4& group = groups_[size_t(g)];
    if (g == assumed || group.n != 4) return 0;
    const bool settled = SplitsLeft(facts, g) == 1;
    Levels levels = 0;
    for (int p : group.t) {
        if (p == t || blocked.test(p)) continue;
        if (settled) return ExcludedSplitsLevels(facts, g);
        levels |= PairLevels(facts, t, p);
    }
    return levels;
}

// Any set of stuck tiles in which each tile that was not free is still held
// by others of the set, and each free one has all its blocked partners in
// the set, stays stuck with no more facts than those denying its free tiles
// their other partners. Such a set grows from any free stuck tile; of those,
// the one resting on the shallowest choices lets the search go back
// furthest.
Levels SplitGroups::ExplainStuck(const SplitFacts& facts, const TileMask& stuck, int assumed) const {
    // What keeps each blocked tile blocked within the set: a tile above it,
    // else one at each side. The same from every seed.
    TileMask blocked;
    std::array<std::array<TileMask, 2>, SOLVER_MAX_TILES> keepers;
    ForEachTile(stuck, [&](int t) {
        if (SolverTileFree(tiles_, stuck, t)) return;
        blocked.set(t);
        auto& keep = keepers[size_t(t)];
        keep[0] = tiles_.above[size_t(t)] & stuck;
        if (keep[0].none()) {
            keep[0] = tiles_.left[size_t(t)] & stuck;
            keep[1] = tiles_.right[size_t(t)] & stuck;
        } else {
            keep[1] = TileMask{};
        }
    });
    Levels best = ~Levels(0);
    std::array<int, SOLVER_MAX_TILES> work;
    // What denies a tile its partners is the same from every seed.
    std::array<Levels, SOLVER_MAX_TILES> denied;
    TileMask deniedKnown;
    ForEachTile(stuck, [&](int seed) {
        if (blocked.test(seed)) return;
        TileMask held;
        int n = 0;
        auto add = [&](int t) {
            held.set(t);
            work[size_t(n++)] = t;
        };
        // One tile of `among` keeps the one waiting on it blocked.
        auto holdOne = [&](const TileMask& among) {
            if (among.none() || among.intersects(held)) return;
            add(FirstTile(among));
        };
        add(seed);
        Levels levels = 0;
        while (n > 0 && levels < best) {
            const int t = work[size_t(--n)];
            if (!blocked.test(t)) {
                if (!deniedKnown.test(t)) {
                    denied[size_t(t)] = DeniedLevels(facts, t, blocked, assumed);
                    deniedKnown.set(t);
                }
                levels |= denied[size_t(t)];
                const Group4& group = groups_[size_t(tiles_.group[size_t(t)])];
                for (int i = 0; i < group.n; ++i)
                    if (blocked.test(group.t[size_t(i)]) && !held.test(group.t[size_t(i)])) add(group.t[size_t(i)]);
            } else {
                holdOne(keepers[size_t(t)][0]);
                holdOne(keepers[size_t(t)][1]);
            }
        }
        best = std::min(best, levels);
    });
    return best;
}
