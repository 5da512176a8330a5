#include "core/solver/solver_playout.h"

#include <algorithm>
#include <bit>

namespace {

// Each game draws how much chance stirs its scores, up to this; some games
// stay close to the greedy order, others wander further from it.
constexpr uint32_t MAX_JITTER = 48;
// A game looks ahead only once this few tiles are left: before, the looser
// game's runs are long and seldom stuck, and the mistakes that lose a game
// are mostly made later.
constexpr int LOOK_AHEAD_FROM = 100;
constexpr int SCORE_PER_OPENED_TILE = 8;

uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// A group's free tiles at one step; groups of more than four (no real set
// has them) show only their first four, which still makes legal pairs.
struct FreeOfGroup {
    int count = 0;
    std::array<int, 4> t{};
};

struct Choice {
    int64_t score;
    int a;
    int b;
    int restA;  // the pair it leaves of its group, if any
    int restB;
};

class Playout {
public:
    Playout(const SolverTiles& tiles, const LooseStart& start) : tiles_(tiles), state_(start) {
        left_.fill(0);
        ForEachTile(state_.present, [&](int t) { ++left_[tiles.group[size_t(t)]]; });
        for (int g = 0; g < tiles.groupCount; ++g) Refresh(g);
    }

    bool empty() const { return state_.present.none(); }
    const TileMask& present() const { return state_.present; }

    // Whether the looser game still clears once a and b are gone, with
    // every group of two left settled: when it does not, no clearing takes
    // that pair here.
    bool ClearsLooselyWithout(int a, int b, LooseTimes& times) const {
        static const RuledOut none{};
        LooseStart after = state_;
        TakeOff(after, a, [](int) {});
        TakeOff(after, b, [](int) {});
        std::array<SettledPair, SOLVER_MAX_TILES / 2> settled;
        int count = 0;
        for (int g = 0; g < tiles_.groupCount; ++g) {
            const int left = left_[size_t(g)] - (tiles_.group[size_t(a)] == g) - (tiles_.group[size_t(b)] == g);
            if (left != 2) continue;
            std::array<int, 4> two{};
            FirstFour(after.present & tiles_.groupTiles[size_t(g)], two);
            settled[size_t(count++)] = SettledPair{two[0], two[1]};
        }
        LooseTimes run;
        if (!LooseClearingExists(tiles_, none, after, settled.data(), count, &run)) return false;
        times = run;
        return true;
    }

    // The groups with two free tiles or more, and each group's free tiles.
    const TileMask& pairable() const { return pairable_; }
    const FreeOfGroup& freeOf(int g) const { return freeOf_[size_t(g)]; }

    int leftOf(int g) const { return left_[size_t(g)]; }

    // The tiles of group g still lying that are not free.
    TileMask BlockedOf(int g) const {
        TileMask blocked = state_.present & tiles_.groupTiles[size_t(g)];
        blocked.remove(state_.free);
        return blocked;
    }

    // How many tiles taking t alone frees.
    int Opened(int t) const {
        int opened = 0;
        for (int e = tiles_.heldStart[size_t(t)]; e < tiles_.heldStart[size_t(t) + 1]; ++e) {
            const int entry = tiles_.heldList[size_t(e)];
            const size_t u = size_t(entry >> 2);
            if (!state_.present.test(int(u)) || state_.free.test(int(u))) continue;
            opened += HoldersLetGo(state_.holders[u] - HolderUnit(entry & 3));
        }
        return opened;
    }

    void Take(int a, int b, std::vector<SettledPair>& pairs) {
        Remove(a);
        Remove(b);
        pairs.push_back(SettledPair{a, b});
    }

private:
    // Takes t off `state` and calls freed(u) for each tile that frees.
    template <typename Freed>
    void TakeOff(LooseStart& state, int t, Freed&& freed) const {
        state.present.reset(t);
        state.free.reset(t);
        for (int e = tiles_.heldStart[size_t(t)]; e < tiles_.heldStart[size_t(t) + 1]; ++e) {
            const int entry = tiles_.heldList[size_t(e)];
            const size_t u = size_t(entry >> 2);
            state.holders[u] -= HolderUnit(entry & 3);
            if (!state.present.test(int(u)) || state.free.test(int(u)) || !HoldersLetGo(state.holders[u])) continue;
            state.free.set(int(u));
            freed(int(u));
        }
    }

    void Remove(int t) {
        --left_[tiles_.group[size_t(t)]];
        TakeOff(state_, t, [&](int u) { Refresh(tiles_.group[size_t(u)]); });
        Refresh(tiles_.group[size_t(t)]);
    }

    void Refresh(int g) {
        FreeOfGroup& f = freeOf_[size_t(g)];
        f.count = 0;
        ForEachTile(state_.free & tiles_.groupTiles[size_t(g)], [&](int t) {
            if (f.count < 4) f.t[size_t(f.count++)] = t;
        });
        if (f.count >= 2)
            pairable_.set(g);
        else
            pairable_.reset(g);
    }

    const SolverTiles& tiles_;
    LooseStart state_;                        // the position now, as the looser game reads it
    std::array<int, SOLVER_MAX_TILES> left_;  // tiles lying, by group
    std::array<FreeOfGroup, SOLVER_MAX_TILES> freeOf_;
    TileMask pairable_;  // by group
};

}  // namespace

uint64_t PlayoutSeed(const SolverTiles& tiles, const TileMask& present) {
    uint64_t h = 0x2545F4914F6CDD1Du;
    for (uint64_t w : present.words) {
        h ^= w;
        h = NextRandom(h);
    }
    ForEachTile(present, [&](int t) { h = h * 31 + uint64_t(tiles.group[size_t(t)]); });
    return NextRandom(h);
}

bool PlayOut(const SolverTiles& tiles, const TileWeights& weights, const LooseStart& start, uint64_t seed,
             bool lookAhead, std::vector<SettledPair>& pairs) {
    pairs.clear();
    Playout game(tiles, start);
    uint64_t random = seed;
    const uint32_t jitter = 1 + uint32_t(NextRandom(random) % MAX_JITTER);
    std::array<Choice, SOLVER_MAX_TILES> choices{};
    LooseTimes times{};
    bool vouched = false;
    while (!game.empty()) {
        int candidates = 0;
        bool tookSafe = false;
        const TileMask pairable = game.pairable();
        for (size_t w = 0; w < pairable.words.size(); ++w)
            for (uint64_t bits = pairable.words[w]; bits != 0; bits &= bits - 1) {
                const int g = int(w * 64) + std::countr_zero(bits);
                const FreeOfGroup f = game.freeOf(g);
                const int count = f.count;
                if (count < 2) continue;
                const int left = game.leftOf(g);
                // All of a group free: taking it never hurts.
                if (count == left && (left == 2 || left == 4)) {
                    game.Take(f.t[0], f.t[1], pairs);
                    if (left == 4) game.Take(f.t[2], f.t[3], pairs);
                    tookSafe = true;
                    continue;
                }
                // A pair taken from four must not leave the last two one above
                // the other.
                std::array<int, 2> rest{-1, -1};
                if (left == 4 && count < 4) {
                    int r = 0;
                    ForEachTile(game.BlockedOf(g), [&](int t) {
                        if (r < 2) rest[size_t(r++)] = t;
                    });
                    if (count == 2 && !TilesApart(tiles, rest[0], rest[1])) continue;
                }
                // Each tile's half of a pair's score: how much it holds up, and
                // the tiles it frees.
                std::array<int64_t, 4> half{};
                for (int x = 0; x < count; ++x)
                    half[size_t(x)] =
                        weights[size_t(f.t[size_t(x)])] + SCORE_PER_OPENED_TILE * game.Opened(f.t[size_t(x)]);
                for (int x = 0; x < count; ++x)
                    for (int y = x + 1; y < count; ++y) {
                        const int a = f.t[size_t(x)];
                        const int b = f.t[size_t(y)];
                        if (count == 3 && left == 4 && !TilesApart(tiles, f.t[size_t(3 - x - y)], rest[0])) continue;
                        const int64_t score =
                            half[size_t(x)] + half[size_t(y)] + int64_t(((NextRandom(random) >> 32) * jitter) >> 32);
                        int restA = -1;
                        int restB = -1;
                        if (left == 4 && count == 3) {
                            restA = f.t[size_t(3 - x - y)];
                            restB = rest[0];
                        } else if (left == 4 && count == 2) {
                            restA = rest[0];
                            restB = rest[1];
                        }
                        if (candidates < int(choices.size()))
                            choices[size_t(candidates++)] = Choice{score, a, b, restA, restB};
                    }
            }
        if (tookSafe) continue;
        if (candidates == 0) return false;
        int chosen = 0;
        if (!lookAhead) {
            for (int i = 1; i < candidates; ++i)
                if (choices[size_t(i)].score > choices[size_t(chosen)].score) chosen = i;
        } else {
            std::sort(choices.begin(), choices.begin() + candidates,
                      [](const Choice& x, const Choice& y) { return x.score > y.score; });
            // The last looser game that cleared still vouches for a pair
            // that went together in it, and for what the pair leaves of its
            // group.
            const bool early = game.present().count() > LOOK_AHEAD_FROM;
            for (; chosen < candidates && !early; ++chosen) {
                const Choice& c = choices[size_t(chosen)];
                if (vouched && GoTogetherInLooseRun(tiles, times, game.present(), c.a, c.b) &&
                    (c.restA < 0 || GoTogetherInLooseRun(tiles, times, game.present(), c.restA, c.restB)))
                    break;
                if (game.ClearsLooselyWithout(c.a, c.b, times)) {
                    vouched = true;
                    break;
                }
            }
        }
        if (chosen == candidates) return false;
        game.Take(choices[size_t(chosen)].a, choices[size_t(chosen)].b, pairs);
    }
    return true;
}
