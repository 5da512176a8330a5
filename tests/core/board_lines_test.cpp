// Match lines, the hint order and the demo's draw, on boards alone.
#include <gtest/gtest.h>

#include <vector>

#include "core/board_lines.h"
#include "core/board_moves.h"
#include "core/board_rules.h"
#include "tests/core/boards.h"

namespace {

// In ascending order, which the hint tests rely on as the order of the walk.
std::vector<int32_t> GroupsWithPairs(const MatchLines& lines) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < MATCH_GROUPS; ++i)
        if (lines[i].count >= 2) out.push_back(i);
    return out;
}

}  // namespace

TEST(MatchLines, GameOneFullBoard) {
    MatchLines lines;
    EXPECT_TRUE(BuildMatchLines(Dealt(1), lines));
    EXPECT_EQ(GroupsWithPairs(lines), (std::vector<int32_t>{5, 13, 16, 21, 24, 26, 35}));
    int total = 0;
    for (const TMatchLine& line : lines) total += line.count;
    // The lines hold single free tiles as well as pairs, so the counts add up to all 35 free tiles
    // of the deal.
    EXPECT_EQ(total, 35);
    EXPECT_EQ(lines[0].count, 0);
}

TEST(MatchLines, FlowersAndSeasonsShareTheirLines) {
    Board board;
    board.at(0, 0, 0) = 37;
    board.at(0, 4, 0) = 40;
    board.at(0, 8, 0) = 35;
    board.at(0, 12, 0) = 42;
    MatchLines lines;
    EXPECT_TRUE(BuildMatchLines(board, lines));
    EXPECT_EQ(lines[35].count, 2);
    EXPECT_EQ(lines[36].count, 2);
    EXPECT_EQ(lines[35].tiles[0], (TileIndex{0, 0, 0}));
    EXPECT_EQ(lines[36].tiles[1], (TileIndex{0, 12, 0}));

    board.at(0, 8, 0) = 39;  // now one flower and three seasons
    EXPECT_TRUE(BuildMatchLines(board, lines));
    EXPECT_EQ(lines[35].count, 1);
    EXPECT_EQ(lines[36].count, 3);
}

// Only the 2 on top and the far 1 are free, one tile in each of two lines. With no pair anywhere
// the hint answers NO_HINT_FOUND, whatever group was on show.
TEST(MatchLines, ABoardWithoutAFreePairHasNone) {
    Board board;
    board.at(0, 0, 0) = 1;
    board.at(0, 0, 1) = 2;  // covers the 1
    board.at(8, 0, 0) = 1;
    MatchLines lines;
    EXPECT_FALSE(BuildMatchLines(board, lines));
    EXPECT_TRUE(GroupsWithPairs(lines).empty());
    EXPECT_EQ(NextHintGroup(lines, 0), NO_HINT_FOUND);
    EXPECT_EQ(NextHintGroup(lines, NO_HINT_FOUND), NO_HINT_FOUND);
}

// The hint walks the groups with a pair upwards from the one on show and
// starts over at the lowest, on full deals and on boards played down.
TEST(NextHintGroup, WalksTheGroupsWithAPairInTurn) {
    for (uint16_t number = 1; number <= 40; ++number) {
        Board board = Dealt(number);
        MatchLines lines;
        // Up to six boards per deal, fewer when the free pairs run out; the lines are built afresh
        // after each removal.
        for (int removal = 0; removal < 6 && BuildMatchLines(board, lines); ++removal) {
            const std::vector<int32_t> groups = GroupsWithPairs(lines);
            ASSERT_FALSE(groups.empty());
            int32_t shown = 0;  // a fresh board
            // Two full rounds, so the step from the highest group back to the lowest is covered.
            // Game 1's full board has seven groups: step 6 shows 35 and step 7 shows 5 again.
            for (size_t step = 0; step < 2 * groups.size(); ++step) {
                shown = NextHintGroup(lines, shown);
                ASSERT_EQ(shown, groups[step % groups.size()]) << number << " removal " << removal << " step " << step;
            }
            EXPECT_EQ(NextHintGroup(lines, NO_HINT_FOUND), groups.front());
            // Taking the pair from the highest group changes the board, and may free tiles that
            // change the groups to walk.
            const TMatchLine& line = lines[groups.back()];
            RemovePair(board, line.tiles[0], line.tiles[1]);
        }
    }
}

// The three 7s are all free, so any of them may be drawn, yet the pair is the line's first two in
// scan order, with a count of 2 and not 3.
TEST(DrawDemoPair, PairIsTheFirstTwoOfTheLineWhicheverTileWasDrawn) {
    Board board;
    board.at(0, 0, 0) = 7;
    board.at(0, 4, 0) = 7;
    board.at(20, 8, 0) = 7;
    board.at(24, 8, 0) = 1;
    bool drewTheThird = false;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        GameGenerator gen;
        GameSrand(gen, seed);
        TMatchLine pair;
        const TileIndex drawn = DrawDemoPair(board, gen, pair);
        EXPECT_TRUE(IsTileFree(board, drawn));
        EXPECT_EQ(board[drawn], 7);  // the lone 1 has no partner
        drewTheThird |= drawn == TileIndex{20, 8, 0};
        ASSERT_EQ(pair.count, 2);
        EXPECT_EQ(pair.tiles[0], (TileIndex{0, 0, 0}));
        EXPECT_EQ(pair.tiles[1], (TileIndex{0, 4, 0}));
    }
    // Without a seed that drew the third tile, the loop would not have shown that the pair is
    // independent of the draw.
    EXPECT_TRUE(drewTheThird);
}

// Any two free tiles of a group make a pair; covered and boxed-in tiles make none.
TEST(CountFreePairs, AnyTwoFreeTilesOfAGroup) {
    // With n free tiles in a group the count is n(n-1)/2: four of a kind give 6, three flowers of
    // different kinds give 3. In the boxed-in case the tile at x = 2 has neighbours at 0 and 4, so
    // only the 1s at 0 and 12 pair.
    const struct {
        const char* name;
        std::vector<std::pair<TileIndex, int32_t>> tiles;
        uint32_t pairs;
    } cases[] = {
        {"an empty board", {}, 0},
        {"one pair", {{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, 1},
        {"two kinds that do not match", {{{0, 0, 0}, 1}, {{8, 0, 0}, 2}}, 0},
        {"four of a kind", {{{0, 0, 0}, 5}, {{8, 0, 0}, 5}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}}, 6},
        {"three flowers", {{{0, 0, 0}, 35}, {{8, 0, 0}, 36}, {{0, 4, 0}, 37}}, 3},
        {"a middle tile boxed in", {{{0, 0, 0}, 1}, {{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{12, 0, 0}, 1}}, 1},
        {"a covered tile", {{{0, 0, 0}, 1}, {{0, 0, 1}, 2}, {{8, 0, 0}, 1}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board{};
        for (const auto& [t, kind] : c.tiles) board[t] = kind;
        MatchLines lines{};
        // The return value is left aside, as some cases have no pair; the count is what is
        // compared.
        BuildMatchLines(board, lines);
        EXPECT_EQ(CountFreePairs(lines), c.pairs);
    }
}
