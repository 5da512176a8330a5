/*
 * Holds the random generator and the deal to exact results, since a game number stands for one
 * board only while both stay the same. The first tests fix the raw sequence and its scaling, the
 * next ones whole deals, down to the number of draws and the generator's state afterwards. The
 * last ones cover games asked for without a number, where the seed decides which game is dealt.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/deal.h"
#include "tests/core/recorder.h"

TEST(Generator, SeedOneGivesTheKnownSequence) {
    GameGenerator gen;
    GameSrand(gen, 1);
    for (uint32_t expected : {16838u, 5758u, 10113u, 17515u, 31051u}) EXPECT_EQ(GameRand(gen), expected);
    EXPECT_EQ(gen.draws, 5u);
}

// The division rounds down: 1092 * 30 = 32760 gives 0, and 1093 * 30 = 32790 gives 1. The highest
// draw, 32767, gives n itself, so the results run from 0 to n inclusive.
TEST(Generator, ScaleRandomDividesBy32767) {
    const struct {
        uint32_t r, n, expected;
    } cases[] = {{32767, 30, 30}, {32766, 30, 29}, {1092, 30, 0}, {1093, 30, 1}, {0, 5, 0}, {32767, 5, 5}};
    for (auto c : cases) EXPECT_EQ(ScaleRandom(c.r, c.n), c.expected) << c.r << "," << c.n;
}

namespace {

std::set<std::string> PositionsOf(const Board& board, int32_t kind) {
    std::set<std::string> out;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) == kind) out.insert(Pos({x, y, z}));
    });
    return out;
}

}  // namespace

TEST(Deal, KnownGamesPlaceTheirTilesExactly) {
    const struct {
        uint16_t number;
        std::set<std::string> kindOne;
        std::string kind42;
        uint32_t draws;
    } games[] = {
        {1, {"10,6,0", "14,2,1", "12,4,2", "12,2,1"}, "10,10,2", 51408},
        {2, {"2,0,0", "8,0,0", "18,8,0", "16,10,2"}, "18,6,0", 37446},
        {65535, {"8,12,1", "8,4,1", "6,12,0", "12,10,1"}, "12,0,0", 39504},
    };
    for (const auto& game : games) {
        Board board;
        GameGenerator gen;
        EXPECT_EQ(DealBoard(board, gen, game.number, 0), game.number);
        EXPECT_EQ(PositionsOf(board, 1), game.kindOne) << game.number;
        EXPECT_EQ(PositionsOf(board, 42), std::set<std::string>{game.kind42}) << game.number;
        // A draw too many or too few shows here even if the tiles compared above still match.
        EXPECT_EQ(gen.draws, game.draws) << game.number;
    }
}

// Whatever draws from the same generator after the deal depends on this state.
TEST(Deal, GameOneLeavesTheGeneratorWhereItShould) {
    Board board;
    GameGenerator gen;
    DealBoard(board, gen, 1, 0);
    for (uint32_t expected : {14176u, 5956u, 25742u}) EXPECT_EQ(GameRand(gen), expected);
}

TEST(Deal, FullDealHoldsEveryGroupFourTimesOnTheLayout) {
    Board board;
    GameGenerator gen;
    DealBoard(board, gen, 777, 0);
    int groups[MATCH_GROUPS] = {};
    ForEachCell([&](int x, int y, int z) {
        int32_t kind = board.at(x, y, z);
        // A failed ASSERT leaves only this lambda: the bad kind never reaches the group count, and
        // the scan can go on with the next cell.
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, LAST_KIND);
        if (kind) ++groups[MatchGroup(kind)];
    });
    for (int g = 1; g < MATCH_GROUPS; ++g) EXPECT_EQ(groups[g], 4) << g;
    // The group counts say nothing of where the tiles lie, so each place of the layout is checked
    // as well.
    for (TileIndex t : TurtleLayout) EXPECT_NE(board[t], CELL_EMPTY);
}

TEST(Deal, SameNumberSameBoardWhateverHappenedBetween) {
    Board first, second;
    GameGenerator gen;
    DealBoard(first, gen, 4242, 0);
    for (int i = 0; i < 1000; ++i) GameRand(gen);
    DealBoard(second, gen, 12, 0);
    // Dealt over game 12 on the same board, so nothing of the earlier deal may remain.
    DealBoard(second, gen, 4242, 0);
    EXPECT_EQ(first.cells, second.cells);
}

TEST(Deal, ZeroAsksForANumberFromTheTimeSeed) {
    Board board, replay;
    GameGenerator gen;
    GameSrand(gen, 99);
    // The game number is the first draw after seeding with the time seed, here 99.
    const uint32_t expected = GameRand(gen);
    const uint16_t number = DealBoard(board, gen, 0, 99);
    EXPECT_EQ(number, expected);
    EXPECT_LE(number, 32767);
    DealBoard(replay, gen, number, 0);
    EXPECT_EQ(board.cells, replay.cells);
}

// Two new games asked for within one second, or one microsecond, come from
// two seeds: one seed for both would deal the same game twice.
TEST(Deal, EveryRandomDealHasASeedOfItsOwn) {
    std::set<uint32_t> seeds, numbers;
    constexpr int kDeals = 200;
    for (int deal = 0; deal < kDeals; ++deal) {
        const uint32_t seed = RandomDealSeed();
        seeds.insert(seed);
        GameGenerator gen;
        GameSrand(gen, seed);
        numbers.insert(GameRand(gen));
    }
    EXPECT_EQ(seeds.size(), size_t(kDeals));
    // 15-bit numbers from distinct seeds: a few may meet, never many.
    EXPECT_GT(numbers.size(), size_t(kDeals - 10));
    // At one and the same microsecond the count alone keeps them apart.
    std::set<uint32_t> sameMoment;
    for (uint64_t count = 0; count < kDeals; ++count) {
        GameGenerator gen;
        // The time stays fixed and only the count changes, which a loop on the real clock could
        // not guarantee.
        GameSrand(gen, MixSeed(1'700'000'000'000'000, count));
        sameMoment.insert(GameRand(gen));
    }
    EXPECT_GT(sameMoment.size(), size_t(kDeals - 10));
}
