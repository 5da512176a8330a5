// Choices that cannot all hold, learned by the search over splits from its
// failures. Each is true of the whole position, so it stays when the search
// goes back or starts over.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/solver/solver_split_facts.h"

class Nogoods {
public:
    explicit Nogoods(int groupCount);

    // The choices at the depths in `levels` cannot all hold.
    void Learn(Levels levels, const Choice* choiceAtDepth);
    // Rules out what the nogoods imply from the groups changed since the
    // last look. False when all of one nogood's choices hold, with
    // `conflict` the facts that rests on.
    bool Apply(const SplitGroups& groups, SplitFacts& facts, Levels& conflict);

private:
    static size_t Literal(Choice c) { return size_t(c.group) * 3 + c.way; }
    Levels LevelsBut(const SplitGroups& groups, const SplitFacts& facts, uint32_t id, uint32_t skip) const;

    std::vector<Choice> choices_;  // all nogoods' choices, one after another
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> counts_;
    // Each nogood watches two of its choices that do not hold; watches move
    // as the search goes on, and stay valid when it goes back, as choices
    // only stop holding then.
    std::vector<std::pair<uint32_t, uint32_t>> watched_;
    std::vector<std::vector<uint32_t>> watchers_;  // by group and split
    std::vector<Choice> impossible_;               // nogoods of one choice
};
