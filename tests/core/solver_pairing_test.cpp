// The looser game the solver judges positions by must never call lost what
// the real game clears: checked against clearings replayed with the game's
// rules, with and without each group's split from that clearing settled.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/solver/solver_pairing.h"
#include "tests/core/solver_positions.h"

namespace {

// Checks LooseClearingExists from both sides: it must say yes wherever the solver found a real
// clearing, and no on small positions that are stuck. The first test turns a clearing's pairs into
// tile indices through TileAt, which gives -1 for a place not in the list, and passes them back as
// settled pairs, one group at a time and then all together. The second builds its boards by hand.
int TileAt(const SolverTiles& tiles, TileIndex at) {
    for (int i = 0; i < tiles.count; ++i)
        if (tiles.where[size_t(i)] == at) return i;
    return -1;
}

TEST(LooseGame, ClearsWhereTheRealGameClears) {
    const RuledOut none{};
    int checked = 0;
    int splits = 0;
    for (uint16_t number = 1; number <= 40 && checked < 20; ++number) {
        const Board board = number % 2 ? Dealt(number) : PlayedDown(number, 60);
        const SolveResult r = SolveBoard(board);
        // Only a winnable verdict brings a clearing to compare with, so lost and undecided boards
        // are skipped and not counted.
        if (r.verdict != Verdict::winnable) continue;
        // The clearing is the yardstick for all that follows, so it is replayed first.
        ASSERT_EQ(ReplayFault(board, r.pairs), "") << number;
        SolverTiles tiles;
        ASSERT_TRUE(ReadSolverTiles(board, tiles));
        const std::string where = "game " + std::to_string(number);
        EXPECT_TRUE(LooseClearingExists(tiles, none, tiles.all, nullptr, 0)) << where;
        // The clearing's pairs, by group: settling them all still clears.
        std::map<int, std::vector<SettledPair>> byGroup;
        for (const SolverPair& p : r.pairs) {
            const int a = TileAt(tiles, p.first);
            const int b = TileAt(tiles, p.second);
            ASSERT_GE(a, 0) << where;
            ASSERT_GE(b, 0) << where;
            byGroup[tiles.group[size_t(a)]].push_back({a, b});
        }
        std::vector<SettledPair> all;
        for (const auto& [group, pairs] : byGroup) {
            EXPECT_TRUE(LooseClearingExists(tiles, none, tiles.all, pairs.data(), int(pairs.size())))
                << where << " group " << group;
            all.insert(all.end(), pairs.begin(), pairs.end());
            // Counts the groups cleared as two pairs, where four tiles could have been paired off
            // in more than one way.
            splits += pairs.size() == 2;
        }
        EXPECT_TRUE(LooseClearingExists(tiles, none, tiles.all, all.data(), int(all.size()))) << where;
        ++checked;
    }
    // Without these two checks the test could pass having skipped nearly every board or met hardly
    // any split.
    EXPECT_EQ(checked, 20);
    EXPECT_GT(splits, 100);
}

TEST(LooseGame, StuckOnRowsThatWaitOnEachOther) {
    struct Case {
        const char* name;
        std::vector<std::pair<TileIndex, int32_t>> tiles;
        bool clears;
    };
    // In A B A B the free ends are A and B, which do not match. In A B B A the ends go first and
    // free both Bs. In the stacks each top tile covers what it or the other top needs.
    const std::vector<Case> cases = {
        {"row A B A B", {{{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{6, 0, 0}, 1}, {{8, 0, 0}, 2}}, false},
        {"row A B B A", {{{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{6, 0, 0}, 2}, {{8, 0, 0}, 1}}, true},
        {"crossed stacks", {{{2, 0, 0}, 1}, {{2, 0, 1}, 2}, {{20, 8, 0}, 2}, {{20, 8, 1}, 1}}, false},
        {"pair stacked on its partner", {{{10, 6, 0}, 5}, {{10, 6, 1}, 5}}, false},
    };
    const RuledOut none{};
    for (const Case& c : cases) {
        Board board;
        for (const auto& [at, kind] : c.tiles) board[at] = kind;
        SolverTiles tiles;
        ASSERT_TRUE(ReadSolverTiles(board, tiles));
        EXPECT_EQ(LooseClearingExists(tiles, none, tiles.all, nullptr, 0), c.clears) << c.name;
    }
}

}  // namespace
