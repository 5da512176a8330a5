/*
 * Records which pairs within groups of four are ruled out and, as a bit mask of search depths,
 * which choices each ban follows from. The object holds only the fixed layout of one position;
 * what changes lives in the SplitFacts handed in, so a branch of the search can work on its own
 * copy. Splits are banned through one of their pairs, and the reasons are read back pair by pair
 * and merged per group.
 */
#include "core/solver/solver_split_facts.h"

#include <algorithm>

namespace {

// The slot of each pair of positions in a group of four.
constexpr int PAIR_SLOT[4][4] = {{-1, 0, 1, 2}, {0, -1, 3, 4}, {1, 3, -1, 5}, {2, 4, 5, -1}};

}  // namespace

SplitGroups::SplitGroups(const SolverTiles& tiles, const TileMask& present) : tiles_(tiles), present_(present) {
    for (int g = 0; g < tiles.groupCount; ++g) {
        Group4& group = groups_[size_t(g)];
        ForEachTile(present & tiles.groupTiles[size_t(g)], [&](int i) {
            if (group.n < 4) group.t[size_t(group.n)] = i;
            // Counting goes on past four so that fits() can notice; such positions would run off
            // PAIR_SLOT, so fits() must hold before reasons are stored or read.
            position_[size_t(i)] = group.n;
            ++group.n;
        });
    }
}

bool SplitGroups::fits() const {
    for (int g = 0; g < count(); ++g)
        if (groups_[size_t(g)].n > 4) return false;
    return true;
}

SplitFacts SplitGroups::NoFacts() const {
    SplitFacts facts;
    facts.because.resize(size_t(count()));
    return facts;
}

bool SplitGroups::SplitAllowed(const SplitFacts& facts, int g, int way) const {
    return ::SplitAllowed(tiles_, facts.ruledOut, groups_[size_t(g)].t, way);
}

int SplitGroups::SplitsLeft(const SplitFacts& facts, int g) const {
    int ways = 0;
    for (int i = 0; i < 3; ++i) ways += SplitAllowed(facts, g, i);
    return ways;
}

void SplitGroups::RuleOutPair(SplitFacts& facts, int a, int b, Levels levels) const {
    // A pair already ruled out keeps its first reason.
    if (facts.ruledOut[size_t(a)].test(b)) return;
    const int g = tiles_.group[size_t(a)];
    facts.changedGroups.push_back(g);
    facts.ruledOut[size_t(a)].set(b);
    facts.ruledOut[size_t(b)].set(a);
    facts.because[size_t(g)][size_t(PAIR_SLOT[position_[size_t(a)]][position_[size_t(b)]])] = levels;
}

// Each pair of a group of four belongs to just one split, so banning one pair leaves the other two
// splits alone.
void SplitGroups::RuleOutSplit(SplitFacts& facts, int g, int way, Levels levels) const {
    const Group4& group = groups_[size_t(g)];
    const auto& w = SPLIT_WAYS[way];
    const int a = group.t[size_t(w[0])], b = group.t[size_t(w[1])];
    if (PairAllowed(tiles_, facts.ruledOut, a, b))
        RuleOutPair(facts, a, b, levels);
    else
        RuleOutPair(facts, group.t[size_t(w[2])], group.t[size_t(w[3])], levels);
}

// Nothing when one tile covers the other.
Levels SplitGroups::PairLevels(const SplitFacts& facts, int a, int b) const {
    if (!TilesApart(tiles_, a, b) || !facts.ruledOut[size_t(a)].test(b)) return 0;
    return facts
        .because[size_t(tiles_.group[size_t(a)])][size_t(PAIR_SLOT[position_[size_t(a)]][position_[size_t(b)]])];
}

// That of one of its pairs, the one resting on the shallower choices.
Levels SplitGroups::SplitLevels(const SplitFacts& facts, int g, int way) const {
    const Group4& group = groups_[size_t(g)];
    const auto& w = SPLIT_WAYS[way];
    const int a = group.t[size_t(w[0])], b = group.t[size_t(w[1])];
    const int c = group.t[size_t(w[2])], d = group.t[size_t(w[3])];
    if (PairAllowed(tiles_, facts.ruledOut, a, b)) return PairLevels(facts, c, d);
    if (PairAllowed(tiles_, facts.ruledOut, c, d)) return PairLevels(facts, a, b);
    // Either banned pair is reason enough. Masks compare by their deepest choice first: depths 0
    // to 2 (7) win over depth 3 alone (8).
    return std::min(PairLevels(facts, a, b), PairLevels(facts, c, d));
}

Levels SplitGroups::ExcludedSplitsLevels(const SplitFacts& facts, int g) const {
    if (groups_[size_t(g)].n != 4) return 0;
    Levels levels = 0;
    // Every excluded split counts, so their reasons are joined: masks 1 and 4 give 5.
    for (int i = 0; i < 3; ++i)
        if (!SplitAllowed(facts, g, i)) levels |= SplitLevels(facts, g, i);
    return levels;
}
