// What the search over splits knows in one branch: the pairs ruled out, and
// for each the choices above it that it follows from, so that a failure can
// name the choices it comes from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/solver/solver_pairing.h"

// The choices a fact rests on, one bit per depth of the search. Each depth
// splits a group of four, and no board has more than 48 of them.
using Levels = uint64_t;

struct Choice {  // a group split one way
    uint8_t group;
    uint8_t way;
};

struct Group4 {
    std::array<int, 4> t{};
    int n = 0;  // tiles of the group present; only groups of four are split
};

struct SplitFacts {
    RuledOut ruledOut{};
    std::vector<std::array<Levels, 6>> because;  // by group, by pair of positions
    std::vector<int> changedGroups;              // since the nogoods last looked
};

// The groups of one position, and what facts about them rest on.
class SplitGroups {
public:
    SplitGroups(const SolverTiles& tiles, const TileMask& present);

    const TileMask& present() const { return present_; }
    int count() const { return tiles_.groupCount; }
    const Group4& group(int g) const { return groups_[size_t(g)]; }
    bool fits() const;  // no group holds more than four tiles
    SplitFacts NoFacts() const;

    bool SplitAllowed(const SplitFacts& facts, int g, int way) const;
    int SplitsLeft(const SplitFacts& facts, int g) const;
    // Rules out a split by the first of its pairs still allowed.
    void RuleOutSplit(SplitFacts& facts, int g, int way, Levels levels) const;
    // What ruling out every split of a group but those allowed rests on.
    Levels ExcludedSplitsLevels(const SplitFacts& facts, int g) const;

    // Why the looser game stuck on `stuck`, with the group `assumed` (if
    // any) split by assumption rather than by facts.
    Levels ExplainStuck(const SplitFacts& facts, const TileMask& stuck, int assumed = -1) const;

private:
    void RuleOutPair(SplitFacts& facts, int a, int b, Levels levels) const;
    Levels PairLevels(const SplitFacts& facts, int a, int b) const;
    Levels SplitLevels(const SplitFacts& facts, int g, int way) const;
    Levels DeniedLevels(const SplitFacts& facts, int t, const TileMask& blocked, int assumed) const;

    const SolverTiles& tiles_;
    const TileMask present_;
    std::array<Group4, SOLVER_MAX_TILES> groups_{};
    std::array<int, SOLVER_MAX_TILES> position_{};  // of each tile in its group
};
