#include "core/solver/solver.h"

#include <algorithm>
#include <memory>

#include "core/solver/solver_dead_table.h"
#include "core/solver/solver_pairing.h"
#include "core/solver/solver_playout.h"
#include "core/solver/solver_splits.h"
#include "core/solver/solver_tiles.h"

namespace {

struct Move {
    int a;
    int b;
    int score;
};

// Found by trying them on the first few hundred deals.
constexpr int SCORE_PER_OPENED_TILE = 8;
constexpr uint64_t FIRST_ROUND_NODES = 1000;
constexpr uint64_t ROUND_GROWTH = 2;
constexpr uint64_t JITTER = 64;
// The move rounds before the splits are searched, and how many times a move
// round's allowance each split round then gets.
constexpr uint32_t MOVE_ROUNDS_FIRST = 2;
constexpr uint64_t SPLIT_SHARE = 8;
// Splits are probed only this many pairs deep: below that the subtrees are
// small and probing costs more than it saves.
constexpr size_t PROBE_DEPTH = 12;
// Quick games before the searches; most deals that clear at all clear in
// the first few dozen, and a few hundred cost less than the search would.
constexpr uint64_t PLAYOUTS = 400;
// The first games look no step ahead: the many deals they clear are
// cleared sooner so.
constexpr uint64_t QUICK_PLAYOUTS = 16;

enum class Outcome { cleared, stuck, outOfNodes };

class Search {
public:
    Search(const SolverTiles& tiles, const SolverOptions& options) : tiles_(tiles), options_(options) {
        for (int t = 0; t < tiles.count; ++t) weight_[size_t(t)] = Weight(t);
    }

    // Rounds of growing node allowances, each trying the pairs in another
    // order: a search that took a wrong turn early starts over instead of
    // proving a huge lost subtree. The lost positions stay known from round
    // to round, so the work that ran out is not thrown away. Most deals are
    // cleared in the first rounds. After those, each round is followed by a
    // longer one of the search over the groups' splits, which learns from
    // its failures and so proves a lost deal far sooner; the move search
    // still clears some deals sooner.
    Outcome Run(TileMask present) {
        if (options_.playouts && Playouts(present)) return Outcome::cleared;
        uint64_t allowance = FIRST_ROUND_NODES;
        std::unique_ptr<SplitSearch> splits;
        for (round_ = 0;; ++round_) {
            roundEnd_ = nodes_ + std::min(allowance, options_.nodeBudget - nodes_);
            // A round cut short leaves what it ruled out on the way down.
            path_.clear();
            ForgetRuledOut(0);
            const Outcome outcome = Visit(present);
            if (outcome != Outcome::outOfNodes || nodes_ >= options_.nodeBudget || Cancelled()) return outcome;
            if (options_.pruning && options_.searchSplits && round_ + 1 >= MOVE_ROUNDS_FIRST) {
                if (!splits) splits = std::make_unique<SplitSearch>(tiles_, present);
                if (splits->fits()) {
                    path_.clear();
                    const Outcome split =
                        SplitRound(*splits, std::min(allowance * SPLIT_SHARE, options_.nodeBudget - nodes_));
                    if (split != Outcome::outOfNodes || nodes_ >= options_.nodeBudget || Cancelled()) return split;
                }
            }
            allowance *= ROUND_GROWTH;
        }
    }

    const std::vector<Move>& path() const { return path_; }
    uint64_t nodes() const { return nodes_; }

private:
    bool Cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }

    // A position the looser game cannot clear is left to the search, which
    // proves it lost at once.
    bool Playouts(const TileMask& present) {
        const LooseStart start = MakeLooseStart(tiles_, present);
        if (!LooseClearingExists(tiles_, ruledOut_, start, nullptr, 0)) return false;
        const uint64_t seed = PlayoutSeed(tiles_, present);
        std::vector<SettledPair> pairs;
        for (uint64_t game = 0; game < PLAYOUTS && nodes_ < options_.nodeBudget && !Cancelled(); ++game) {
            ++nodes_;
            if (!PlayOut(tiles_, weight_, start, seed + game, game >= QUICK_PLAYOUTS, pairs)) continue;
            for (const SettledPair& p : pairs) path_.push_back(Move{p.a, p.b, 0});
            return true;
        }
        return false;
    }

    // How much a tile holds up: the tiles it covers, and its side neighbours.
    int Weight(int t) const {
        int blocked = tiles_.under[size_t(t)].count() * 2;
        for (int e = tiles_.heldStart[size_t(t)]; e < tiles_.heldStart[size_t(t) + 1]; ++e)
            blocked += (tiles_.heldList[size_t(e)] & 3) != HELD_ABOVE;
        return blocked;
    }

    // The first round follows the weights alone; later ones stir them by a
    // fixed function of the round and the pair, so the answer repeats.
    int Jitter(int a, int b) const {
        if (round_ == 0) return 0;
        uint64_t h = (uint64_t(round_) << 32) ^ (uint64_t(a) << 16) ^ uint64_t(b);
        h *= 0x9E3779B97F4A7C15u;
        h ^= h >> 29;
        return int(h % JITTER);
    }

    TileMask FreeTiles(const TileMask& present) const {
        TileMask free;
        ForEachTile(present, [&](int t) {
            if (SolverTileFree(tiles_, present, t)) free.set(t);
        });
        return free;
    }

    void Take(TileMask& present, int a, int b) {
        present.reset(a);
        present.reset(b);
        path_.push_back(Move{a, b, 0});
    }

    // A pair that failed as the first step rules itself out for this
    // position and all below it: a clearing that paired the two later could
    // take them first instead, as freeness only grows while tiles go.
    void RuleOut(int a, int b) {
        ruledOut_[size_t(a)].set(b);
        ruledOut_[size_t(b)].set(a);
        ruledOutLog_.push_back({a, b});
    }
    void ForgetRuledOut(size_t mark) {
        for (; ruledOutLog_.size() > mark; ruledOutLog_.pop_back()) {
            const auto [a, b] = ruledOutLog_.back();
            ruledOut_[size_t(a)].reset(b);
            ruledOut_[size_t(b)].reset(a);
        }
    }

    // A free pair (a, b) of the group is safe when every other tile left of
    // the group takes no part in any tile's freeness. Then from any clearing
    // another is made: take (a, b) now, and where the clearing paired a or b
    // with one of the others, hold that other back until its partner's turn
    // and take those two together; holding back a tile that hinders no one
    // changes no other step. All the group free is the case with no others.
    bool HarmlessRest(const TileMask& present, const TileMask& free, const TileMask& left, int& a, int& b) const {
        a = -1;
        b = -1;
        bool safe = true;
        ForEachTile(left, [&](int t) {
            if (!tiles_.holds[size_t(t)].intersects(present)) return;
            if (!free.test(t) || b >= 0) {
                safe = false;
            } else {
                (a < 0 ? a : b) = t;
            }
        });
        if (!safe) return false;
        ForEachTile(left & free, [&](int t) {
            if (b < 0 && t != a) (a < 0 ? a : b) = t;
        });
        return b >= 0;
    }

    // Takes every pair some clearing would take now, if any clearing exists:
    // pairs that a group's split settles, and the harmless ones. Returns false
    // when a group can no longer be paired.
    bool TakeSafePairs(TileMask& present, SettledPair* settled, int& settledCount) {
        for (bool took = true; took;) {
            took = false;
            settledCount = 0;
            // Stale freeness is still true: tiles only get freer.
            const TileMask free = FreeTiles(present);
            for (int g = 0; g < tiles_.groupCount; ++g) {
                const TileMask left = present & tiles_.groupTiles[size_t(g)];
                if (left.none()) continue;
                const GroupSplit split = SplitGroup(tiles_, ruledOut_, left);
                if (split.lost) return false;
                bool tookHere = false;
                for (int i = 0; i < split.settledCount; ++i) {
                    const auto [a, b] = split.settled[size_t(i)];
                    if (free.test(a) && free.test(b)) {
                        Take(present, a, b);
                        tookHere = true;
                    } else {
                        settled[settledCount++] = split.settled[size_t(i)];
                    }
                }
                int a = 0;
                int b = 0;
                if (!tookHere && split.settledCount == 0 && HarmlessRest(present, free, left, a, b) &&
                    PairAllowed(tiles_, ruledOut_, a, b)) {
                    Take(present, a, b);
                    tookHere = true;
                }
                took = took || tookHere;
            }
        }
        return true;
    }

    // A group of four has at most three splits into pairs. A split under
    // which even the looser game is stuck is taken by no clearing of this
    // position, nor of any below it (a clearing from there, after the pairs
    // taken on the way, would be one from here); so both its pairs are ruled
    // out. True when it ruled out any.
    bool RuleOutLostSplits(const LooseStart& start, SettledPair* settled, int settledCount) {
        bool any = false;
        for (int g = 0; g < tiles_.groupCount; ++g) {
            std::array<int, 4> t{};
            if (FirstFour(start.present & tiles_.groupTiles[size_t(g)], t) != 4) continue;
            // A group with one split left has it settled in the plain looser
            // game already.
            std::array<bool, 3> allowed{};
            int ways = 0;
            for (int i = 0; i < 3; ++i) ways += allowed[size_t(i)] = SplitAllowed(tiles_, ruledOut_, t, i);
            if (ways < 2) continue;
            for (int i = 0; i < 3; ++i) {
                if (!allowed[size_t(i)] ||
                    !SplitStuckInLooseGame(tiles_, ruledOut_, start, times_, settled, settledCount, t, i))
                    continue;
                const auto& w = SPLIT_WAYS[i];
                RuleOut(t[size_t(w[0])], t[size_t(w[1])]);
                RuleOut(t[size_t(w[2])], t[size_t(w[3])]);
                any = true;
            }
            // The looser game's run knew the old partners of this group.
            if (any) return true;
        }
        return false;
    }

    // The free pairs still allowed, best first.
    void ListMoves(const TileMask& present, std::vector<Move>& moves) const {
        moves.clear();
        const TileMask free = FreeTiles(present);
        for (int g = 0; g < tiles_.groupCount; ++g) {
            const TileMask group = tiles_.groupTiles[size_t(g)];
            const TileMask candidates = free & group;
            ForEachTile(candidates, [&](int a) {
                ForEachTile(candidates, [&](int b) {
                    if (b <= a) return;
                    TileMask after = present;
                    after.reset(a);
                    after.reset(b);
                    if (options_.pruning &&
                        (!PairAllowed(tiles_, ruledOut_, a, b) || SplitGroup(tiles_, ruledOut_, after & group).lost))
                        return;
                    int opened = 0;
                    TileMask neighbours = tiles_.holds[size_t(a)];
                    neighbours |= tiles_.holds[size_t(b)];
                    ForEachTile(neighbours & after,
                                [&](int t) { opened += !free.test(t) && SolverTileFree(tiles_, after, t); });
                    const int score =
                        weight_[size_t(a)] + weight_[size_t(b)] + SCORE_PER_OPENED_TILE * opened + Jitter(a, b);
                    moves.push_back(Move{a, b, score});
                });
            });
        }
        // Stable, so equal scores keep the board's order and the answer repeats.
        std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.score > y.score; });
    }

    Outcome Visit(TileMask present) {
        if (nodes_ >= roundEnd_ || Cancelled()) return Outcome::outOfNodes;
        ++nodes_;
        const size_t pathMark = path_.size();
        const size_t ruledOutMark = ruledOutLog_.size();
        const TileMask start = present;
        const Outcome outcome = options_.pruning ? VisitPruned(present) : VisitPlain(present);
        if (outcome == Outcome::stuck) {
            dead_.Insert(start);
            dead_.Insert(present);
            path_.resize(pathMark);
            ForgetRuledOut(ruledOutMark);
        }
        return outcome;
    }

    Outcome VisitPlain(const TileMask& present) {
        if (present.none()) return Outcome::cleared;
        if (dead_.Contains(present)) return Outcome::stuck;
        std::vector<Move> moves;
        ListMoves(present, moves);
        return TryEach(present, moves);
    }

    Outcome TryEach(const TileMask& present, const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            TileMask next = present;
            Take(next, m.a, m.b);
            const Outcome outcome = Visit(next);
            if (outcome != Outcome::stuck) return outcome;
            path_.pop_back();
        }
        return Outcome::stuck;
    }

    // Tries the best pair; when it fails, rules it out, which may settle
    // more pairs, and tries the best one then.
    Outcome VisitPruned(TileMask& present) {
        std::array<SettledPair, SOLVER_MAX_TILES / 2> settled;
        std::vector<Move> moves;
        bool probe = path_.size() <= PROBE_DEPTH;
        for (;;) {
            int settledCount = 0;
            if (!TakeSafePairs(present, settled.data(), settledCount)) return Outcome::stuck;
            if (present.none()) return Outcome::cleared;
            if (dead_.Contains(present)) return Outcome::stuck;
            const LooseStart start = MakeLooseStart(tiles_, present);
            if (!LooseClearingExists(tiles_, ruledOut_, start, settled.data(), settledCount, &times_))
                return Outcome::stuck;
            if (probe) {
                probe = RuleOutLostSplits(start, settled.data(), settledCount);
                if (probe) continue;
            }
            ListMoves(present, moves);
            if (moves.empty()) return Outcome::stuck;
            const Move m = moves.front();
            TileMask next = present;
            Take(next, m.a, m.b);
            const Outcome outcome = Visit(next);
            if (outcome != Outcome::stuck) return outcome;
            path_.pop_back();
            RuleOut(m.a, m.b);
        }
    }

    Outcome SplitRound(SplitSearch& splits, uint64_t allowance) {
        const uint64_t before = splits.runs();
        const SplitOutcome outcome = splits.Search(allowance, options_.cancel);
        nodes_ += splits.runs() - before;
        if (outcome == SplitOutcome::stuck) return Outcome::stuck;
        if (outcome != SplitOutcome::cleared) return Outcome::outOfNodes;
        for (const SettledPair& p : splits.clearing()) path_.push_back(Move{p.a, p.b, 0});
        return Outcome::cleared;
    }

    const SolverTiles& tiles_;
    const SolverOptions& options_;
    TileWeights weight_{};
    RuledOut ruledOut_{};
    LooseTimes times_{};  // of the last plain looser game that cleared
    std::vector<std::pair<int, int>> ruledOutLog_;
    DeadTable dead_;
    std::vector<Move> path_;
    uint64_t nodes_ = 0;
    uint64_t roundEnd_ = 0;
    uint32_t round_ = 0;
};

}  // namespace

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::winnable: return "winnable";
        case Verdict::unwinnable: return "unwinnable";
        case Verdict::unknown: break;
    }
    return "unknown";
}

SolveResult SolveBoard(const Board& board, const SolverOptions& options) {
    const auto tiles = std::make_unique<SolverTiles>();
    SolveResult result;
    if (!ReadSolverTiles(board, *tiles)) return result;
    const auto search = std::make_unique<Search>(*tiles, options);
    const Outcome outcome = search->Run(tiles->all);
    result.nodes = search->nodes();
    if (outcome == Outcome::stuck) result.verdict = Verdict::unwinnable;
    if (outcome != Outcome::cleared) return result;
    result.verdict = Verdict::winnable;
    for (const Move& m : search->path())
        result.pairs.push_back(SolverPair{tiles->where[size_t(m.a)], tiles->where[size_t(m.b)]});
    return result;
}
