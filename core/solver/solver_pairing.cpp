#include "core/solver/solver_pairing.h"

#include <array>
#include <utility>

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

bool LooseClearingExists(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& present,
                         const SettledPair* pairs, int count, LooseTimes* times, TileMask* stuck) {
    std::array<int, SOLVER_MAX_TILES> partner;
    TileMask settled;
    for (int i = 0; i < count; ++i) {
        partner[size_t(pairs[i].a)] = pairs[i].b;
        partner[size_t(pairs[i].b)] = pairs[i].a;
        settled.set(pairs[i].a);
        settled.set(pairs[i].b);
    }
    TileMask left = present;
    TileMask free;
    TileMask gone;  // taken in the looser game, still present in the real one
    // Only tiles near a change need a second look: those the taken tiles
    // held, and the group mates of tiles taken or freed.
    TileMask look = present;
    for (int16_t pass = 0; !look.none(); ++pass) {
        TileMask changedGroups;
        ForEachTile(look & left, [&](int t) {
            if (free.test(t) || !SolverTileFree(tiles, left, t)) return;
            free.set(t);
            if (times) times->freed[size_t(t)] = pass;
            changedGroups |= tiles.groupTiles[size_t(tiles.group[size_t(t)])];
        });
        TileMask partners = free;
        partners |= gone;
        TileMask taken;
        changedGroups |= look;
        ForEachTile(free & changedGroups, [&](int t) {
            if (settled.test(t)) {
                if (partners.test(partner[size_t(t)])) taken.set(t);
                return;
            }
            TileMask candidates = partners & tiles.mates[size_t(t)];
            candidates.remove(ruledOut[size_t(t)]);
            if (!candidates.none()) taken.set(t);
        });
        if (times) ForEachTile(taken, [&](int t) { times->taken[size_t(t)] = pass; });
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
    if (stuck) *stuck = left;
    return left.none();
}

bool GoTogetherInLooseRun(const SolverTiles& tiles, const LooseTimes& times, const TileMask& present, int a, int b) {
    if (times.taken[size_t(a)] > times.taken[size_t(b)]) std::swap(a, b);
    const int16_t from = times.taken[size_t(a)];
    const int16_t to = times.taken[size_t(b)];
    bool kept = true;
    ForEachTile(tiles.holds[size_t(a)] & present,
                [&](int h) { kept = kept && (times.freed[size_t(h)] <= from || times.freed[size_t(h)] > to); });
    return kept;
}

bool SplitStuckInLooseGame(const SolverTiles& tiles, const RuledOut& ruledOut, const TileMask& present,
                           const LooseTimes& times, SettledPair* pairs, int count, const std::array<int, 4>& four,
                           int way, TileMask* stuck, uint64_t* played) {
    const auto& w = SPLIT_WAYS[way];
    const int a = four[size_t(w[0])], b = four[size_t(w[1])], c = four[size_t(w[2])], d = four[size_t(w[3])];
    if (GoTogetherInLooseRun(tiles, times, present, a, b) && GoTogetherInLooseRun(tiles, times, present, c, d))
        return false;
    pairs[count] = {a, b};
    pairs[count + 1] = {c, d};
    if (played) ++*played;
    return !LooseClearingExists(tiles, ruledOut, present, pairs, count + 2, nullptr, stuck);
}
