#include "core/solver/solver_splits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "core/solver/solver_nogoods.h"
#include "core/solver/solver_split_facts.h"

namespace {

// How far a later search may stir the choice of group, in units of spread.
constexpr uint64_t JITTER = 16;
// A failure weighs a quarter more than the one before it; found by trying
// on the hardest deals.
constexpr uint64_t ACTIVITY_GROWTH = 4;
constexpr uint64_t ACTIVITY_LIMIT = uint64_t(1) << 40;
constexpr int ACTIVITY_SHRINK = 20;

}  // namespace

class SplitSearch::Impl {
public:
    Impl(const SolverTiles& tiles, const TileMask& present)
        : groups_(tiles, present), nogoods_(tiles.groupCount), tiles_(tiles), start_(MakeLooseStart(tiles, present)) {}

    bool fits() const { return groups_.fits(); }

    SplitOutcome Search(uint64_t moreRuns, const std::atomic<bool>* cancel) {
        budget_ = runs_ + moreRuns;
        cancel_ = cancel;
        SplitFacts root = groups_.NoFacts();
        const SplitOutcome outcome = Visit(root, 0);
        ++variant_;
        if (outcome != SplitOutcome::cleared) clearing_.clear();
        return outcome;
    }

    const std::vector<SettledPair>& clearing() const { return clearing_; }
    uint64_t runs() const { return runs_; }

private:
    bool OutOfRuns() const { return runs_ >= budget_ || (cancel_ && cancel_->load(std::memory_order_relaxed)); }

    bool Loose(const SplitFacts& facts, int count, LooseTimes* times, TileMask* stuck) {
        ++runs_;
        return LooseClearingExists(tiles_, facts.ruledOut, start_, settled_.data(), count, times, stuck);
    }

    int Apart(int a, int b) const { return std::abs(times_.taken[size_t(a)] - times_.taken[size_t(b)]); }

    // How far apart in the looser game's run the split's pairs went.
    int Spread(int g, int way) const {
        const Group4& group = groups_.group(g);
        const auto& w = SPLIT_WAYS[way];
        return Apart(group.t[size_t(w[0])], group.t[size_t(w[1])]) +
               Apart(group.t[size_t(w[2])], group.t[size_t(w[3])]);
    }

    // Rules out what the nogoods imply and every split under which even the
    // looser game is stuck, until nothing more follows. False when the
    // position is lost under `facts`, with `conflict_` the choices that
    // rests on; sets `settledCount_` to the pairs fixed by then.
    bool Propagate(SplitFacts& facts) {
        for (;;) {
            if (!nogoods_.Apply(groups_, facts, conflict_)) return false;
            int count = 0;
            for (int g = 0; g < groups_.count(); ++g) {
                const GroupSplit split =
                    SplitGroup(tiles_, facts.ruledOut, groups_.present() & tiles_.groupTiles[size_t(g)]);
                if (split.lost) {
                    conflict_ = groups_.ExcludedSplitsLevels(facts, g);
                    return false;
                }
                for (int i = 0; i < split.settledCount; ++i) settled_[size_t(count++)] = split.settled[size_t(i)];
            }
            settledCount_ = count;
            TileMask stuck;
            if (!Loose(facts, count, &times_, &stuck)) {
                conflict_ = groups_.ExplainStuck(facts, stuck);
                return false;
            }
            if (OutOfRuns()) return true;
            // One sweep probes every group, also after a split was ruled
            // out: facts only grow, so the settled pairs still follow from
            // them and a stuck probe still proves its split lost.
            bool changed = false;
            for (int g = 0; g < groups_.count(); ++g) {
                const Group4& group = groups_.group(g);
                if (group.n != 4 || groups_.SplitsLeft(facts, g) < 2) continue;
                for (int i = 0; i < 3; ++i) {
                    if (!groups_.SplitAllowed(facts, g, i) ||
                        !SplitStuckInLooseGame(tiles_, facts.ruledOut, start_, times_, settled_.data(), count, group.t,
                                               i, &stuck, &runs_))
                        continue;
                    // The split was only assumed, so it is ruled out by what
                    // the rest of the stuck run rests on.
                    groups_.RuleOutSplit(facts, g, i, groups_.ExplainStuck(facts, stuck, g));
                    changed = true;
                }
            }
            if (!changed) return true;
        }
    }

    // The group to split next: the one with the fewest splits left; of
    // those the one most involved in recent failures, since the choices that
    // caused one dead end tend to cause the next and are best settled first;
    // among equals (at first all are), the one the looser game's run fits
    // worst, so that a wrong choice shows soon. Later searches stir the
    // choice between near equals, so that each starts over another way.
    int PickGroup(const SplitFacts& facts) const {
        int best = -1;
        int bestWays = 0;
        uint64_t bestActivity = 0;
        int64_t bestKey = INT64_MAX;
        for (int g = 0; g < groups_.count(); ++g) {
            if (groups_.group(g).n != 4) continue;
            const int ways = groups_.SplitsLeft(facts, g);
            if (ways < 2) continue;
            int spread = INT32_MAX;
            for (int i = 0; i < 3; ++i)
                if (groups_.SplitAllowed(facts, g, i)) spread = std::min(spread, Spread(g, i));
            int64_t key = -int64_t(spread) * int64_t(JITTER);
            if (variant_ != 0) key -= int64_t(Stir(uint64_t(g)));
            const uint64_t activity = activity_[size_t(g)];
            if (best < 0 || ways < bestWays ||
                (ways == bestWays && (activity > bestActivity || (activity == bestActivity && key < bestKey)))) {
                best = g;
                bestWays = ways;
                bestActivity = activity;
                bestKey = key;
            }
        }
        return best;
    }

    // Each failure weighs the groups it rests on by more than the one
    // before, so that older failures fade; the weights shrink together
    // before they overflow.
    void Bump(Levels levels) {
        for (; levels != 0; levels &= levels - 1)
            activity_[size_t(choiceAtDepth_[size_t(std::countr_zero(levels))].group)] += bump_;
        bump_ += bump_ / ACTIVITY_GROWTH + 1;
        if (bump_ > ACTIVITY_LIMIT) {
            for (uint64_t& a : activity_) a >>= ACTIVITY_SHRINK;
            bump_ >>= ACTIVITY_SHRINK;
        }
    }

    uint64_t Stir(uint64_t g) const {
        uint64_t h = (uint64_t(variant_) << 40) ^ (runs_ << 8) ^ g;
        h *= 0x9E3779B97F4A7C15u;
        h ^= h >> 29;
        return h % (JITTER * JITTER);
    }

    // A stuck answer leaves in `conflict_` the choices it rests on. When a
    // split fails for reasons that do not include choosing it, the others
    // fail for the same reasons, and the search goes straight back to the
    // deepest choice among them.
    SplitOutcome Visit(SplitFacts& facts, int depth) {
        if (!Propagate(facts)) return SplitOutcome::stuck;
        if (OutOfRuns()) return SplitOutcome::outOfRuns;
        const int g = PickGroup(facts);
        if (g < 0) {
            // Every pair is fixed and the looser game, which then takes
            // only fixed pairs whole, cleared: that is a real clearing.
            RecordClearing();
            return SplitOutcome::cleared;
        }
        // Splits whose pairs went close together in the looser game first:
        // it is the likeliest to be near a real clearing.
        std::array<int, 3> order{0, 1, 2};
        std::array<int, 3> spread{};
        for (int i = 0; i < 3; ++i) spread[size_t(i)] = Spread(g, i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int x, int y) { return spread[size_t(x)] < spread[size_t(y)]; });
        // The splits already ruled out here are part of why all may fail.
        Levels reasons = groups_.ExcludedSplitsLevels(facts, g);
        const Levels choice = Levels(1) << depth;
        SplitFacts child;
        for (int i : order) {
            if (!groups_.SplitAllowed(facts, g, i)) continue;
            child = facts;
            for (int j = 0; j < 3; ++j)
                if (j != i && groups_.SplitAllowed(child, g, j)) groups_.RuleOutSplit(child, g, j, choice);
            choiceAtDepth_[size_t(depth)] = Choice{uint8_t(g), uint8_t(i)};
            const SplitOutcome outcome = Visit(child, depth + 1);
            if (outcome != SplitOutcome::stuck) return outcome;
            if ((conflict_ & choice) == 0) return SplitOutcome::stuck;
            nogoods_.Learn(conflict_, choiceAtDepth_.data());
            Bump(conflict_);
            reasons |= conflict_ & ~choice;
        }
        conflict_ = reasons;
        return SplitOutcome::stuck;
    }

    // The looser game went in rounds; pairs taken in the same round were
    // free together, and taking one frees, never blocks, the others.
    void RecordClearing() {
        clearing_.assign(settled_.begin(), settled_.begin() + settledCount_);
        std::stable_sort(clearing_.begin(), clearing_.end(), [&](const SettledPair& x, const SettledPair& y) {
            return times_.taken[size_t(x.a)] < times_.taken[size_t(y.a)];
        });
    }

    const SplitGroups groups_;
    Nogoods nogoods_;
    const SolverTiles& tiles_;
    const LooseStart start_;
    uint64_t budget_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    uint64_t runs_ = 0;
    uint32_t variant_ = 0;  // how many searches went before
    std::array<SettledPair, SOLVER_MAX_TILES> settled_{};
    int settledCount_ = 0;
    LooseTimes times_{};
    Levels conflict_ = 0;
    std::array<Choice, 64> choiceAtDepth_{};
    std::vector<SettledPair> clearing_;
    std::array<uint64_t, SOLVER_MAX_TILES> activity_{};  // by group, from the failures so far
    uint64_t bump_ = 1;
};

SplitSearch::SplitSearch(const SolverTiles& tiles, const TileMask& present)
    : impl_(std::make_unique<Impl>(tiles, present)) {
    if (!impl_->fits()) impl_.reset();
}

SplitSearch::~SplitSearch() = default;

bool SplitSearch::fits() const { return impl_ != nullptr; }

SplitOutcome SplitSearch::Search(uint64_t moreRuns, const std::atomic<bool>* cancel) {
    return impl_->Search(moreRuns, cancel);
}

const std::vector<SettledPair>& SplitSearch::clearing() const { return impl_->clearing(); }

uint64_t SplitSearch::runs() const { return impl_->runs(); }
