/*
 * Stores sets of split choices that cannot hold together and draws what follows from them. Learn
 * files a set under two of its choices; Apply empties the queue of changed groups, looks only at
 * the sets watched under a choice that now holds, and either moves the watch, rules out the last
 * choice or reports a conflict.
 */
#include "core/solver/solver_nogoods.h"

#include <bit>

namespace {

// Learning stops here; what was learned stays.
constexpr size_t MAX_NOGOODS = 50'000;

enum class Truth { holds, fails, open };

// A choice holds once its split is the only one its group has left, and fails once that split is
// ruled out.
Truth Judge(const SplitGroups& groups, const SplitFacts& facts, Choice c) {
    if (!groups.SplitAllowed(facts, c.group, c.way)) return Truth::fails;
    return groups.SplitsLeft(facts, c.group) == 1 ? Truth::holds : Truth::open;
}

}  // namespace

Nogoods::Nogoods(int groupCount) : watchers_(size_t(groupCount) * 3) {}

void Nogoods::Learn(Levels levels, const Choice* choiceAtDepth) {
    if (starts_.size() >= MAX_NOGOODS || levels == 0) return;
    // A single choice has no second one to watch: count - 2 would wrap below zero.
    if (std::has_single_bit(levels)) {
        impossible_.push_back(choiceAtDepth[std::countr_zero(levels)]);
        return;
    }
    const auto begin = uint32_t(choices_.size());
    // Runs from the lowest bit up, so the deepest choice comes last: levels 0b10110 store depths
    // 1, 2 and 4, and positions 2 and 1 are watched.
    for (; levels != 0; levels &= levels - 1) choices_.push_back(choiceAtDepth[std::countr_zero(levels)]);
    const auto count = uint32_t(choices_.size()) - begin;
    const auto id = uint32_t(starts_.size());
    starts_.push_back(begin);
    counts_.push_back(count);
    // The deepest choices, the first to stop holding as the search goes back.
    watched_.push_back({count - 1, count - 2});
    watchers_[Literal(choices_[begin + count - 1])].push_back(id);
    watchers_[Literal(choices_[begin + count - 2])].push_back(id);
}

// Joins the levels behind the excluded splits of the nogood's groups, without the choice at
// position skip; passing the count skips none.
Levels Nogoods::LevelsBut(const SplitGroups& groups, const SplitFacts& facts, uint32_t id, uint32_t skip) const {
    Levels levels = 0;
    for (uint32_t i = 0; i < counts_[id]; ++i)
        if (i != skip) levels |= groups.ExcludedSplitsLevels(facts, choices_[starts_[id] + i].group);
    return levels;
}

bool Nogoods::Apply(const SplitGroups& groups, SplitFacts& facts, Levels& conflict) {
    // Ruled out with no levels, as these rest on no choice of the search.
    for (const Choice c : impossible_)
        if (groups.SplitAllowed(facts, c.group, c.way)) groups.RuleOutSplit(facts, c.group, c.way, 0);
    while (!facts.changedGroups.empty()) {
        const int g = facts.changedGroups.back();
        facts.changedGroups.pop_back();
        if (groups.SplitsLeft(facts, g) != 1) continue;
        int way = 0;
        while (!groups.SplitAllowed(facts, g, way)) ++way;
        const size_t literal = size_t(g) * 3 + size_t(way);
        std::vector<uint32_t>& list = watchers_[literal];
        for (size_t n = 0; n < list.size();) {
            const uint32_t id = list[n];
            const uint32_t begin = starts_[id];
            const uint32_t count = counts_[id];
            auto& [here, other] = watched_[id];
            if (Literal(choices_[begin + here]) != literal) std::swap(here, other);
            const Truth otherTruth = Judge(groups, facts, choices_[begin + other]);
            // One failed choice already keeps the whole set from holding, so the watch may stay
            // where it is.
            if (otherTruth == Truth::fails) {
                ++n;
                continue;
            }
            uint32_t next = count;
            for (uint32_t i = 0; i < count && next == count; ++i)
                if (i != here && i != other && Judge(groups, facts, choices_[begin + i]) != Truth::holds) next = i;
            if (next != count) {
                here = next;
                watchers_[Literal(choices_[begin + next])].push_back(id);
                // The last entry fills the gap, so n stays put to visit it next. The push above
                // went to another list, since the new choice does not hold and this one does.
                list[n] = list.back();
                list.pop_back();
                continue;
            }
            if (otherTruth == Truth::holds) {
                conflict = LevelsBut(groups, facts, id, count);
                facts.changedGroups.clear();
                return false;
            }
            // All the other choices hold, so this one cannot; their levels are the reason recorded
            // for it.
            const Choice last = choices_[begin + other];
            groups.RuleOutSplit(facts, last.group, last.way, LevelsBut(groups, facts, id, other));
            ++n;
        }
    }
    return true;
}
