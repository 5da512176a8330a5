// The quick random games the solver plays first: a game that clears must be
// a clearing under the game's own rules, of a position the exact search
// also clears, and the same seed must play the same game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/solver/solver_playout.h"
#include "tests/core/solver_positions.h"

namespace {

struct Position {
    std::string name;
    Board board;
};

// Gives each number two boards, the whole deal and a game played on towards 90 tiles, the
// even-numbered games also shuffled, then adds the hand-laid cases.
std::vector<Position> Positions() {
    std::vector<Position> positions;
    for (uint16_t number = 1; number <= 24; ++number) {
        positions.push_back({"deal " + std::to_string(number), Dealt(number)});
        Board board = PlayedDown(number, 90);
        if (number % 2 == 0) board = Shuffled(board, number);
        positions.push_back({"game in progress " + std::to_string(number), board});
    }
    for (const HandCase& c : HandCases()) positions.push_back({c.name, c.board});
    return positions;
}

// Takes the size of a tile's `under` set as its weight; entries from `tiles.count` on stay zero.
TileWeights SomeWeights(const SolverTiles& tiles) {
    TileWeights weights{};
    for (int t = 0; t < tiles.count; ++t) weights[size_t(t)] = tiles.under[size_t(t)].count();
    return weights;
}

// Turns the solver's tile numbers into board cells, keeping the order, since ReplayFault removes
// the pairs one after another.
std::vector<SolverPair> OnTheBoard(const SolverTiles& tiles, const std::vector<SettledPair>& pairs) {
    std::vector<SolverPair> onBoard;
    for (const SettledPair& p : pairs) onBoard.push_back({tiles.where[size_t(p.a)], tiles.where[size_t(p.b)]});
    return onBoard;
}

TEST(Playout, ClearingsReplayAndTheExactSearchAgrees) {
    int cleared[2] = {};
    for (const Position& p : Positions()) {
        SolverTiles tiles;
        ASSERT_TRUE(ReadSolverTiles(p.board, tiles)) << p.name;
        const TileWeights weights = SomeWeights(tiles);
        const LooseStart start = MakeLooseStart(tiles, tiles.all);
        const uint64_t seed = PlayoutSeed(tiles, tiles.all);
        SolverOptions exact;
        // Without its own playouts the solver reaches the verdict independently of the code tested
        // here.
        exact.playouts = false;
        const Verdict known = SolveBoard(p.board, exact).verdict;
        for (bool lookAhead : {false, true}) {
            // The list is shared by the six games and not emptied here: pairs left from an earlier
            // game would make the replay stop at an empty cell.
            std::vector<SettledPair> pairs;
            for (uint64_t game = 0; game < 6; ++game) {
                // A game that gets stuck proves nothing about the position, so it is skipped,
                // whatever the verdict.
                if (!PlayOut(tiles, weights, start, seed + game, lookAhead, pairs)) continue;
                ++cleared[lookAhead];
                EXPECT_EQ(ReplayFault(p.board, OnTheBoard(tiles, pairs)), "")
                    << p.name << " game " << game << " looking ahead " << lookAhead;
                EXPECT_EQ(known, Verdict::winnable) << p.name;
            }
        }
    }
    // Skipped games check nothing, so these floors keep the test from passing idly. Each setting
    // plays 62 positions six times, 372 games.
    EXPECT_GT(cleared[false], 40);
    EXPECT_GT(cleared[true], 80);
}

TEST(Playout, TheSameSeedPlaysTheSameGame) {
    for (uint16_t number : {5, 77, 4000}) {
        const Board board = Dealt(number);
        SolverTiles tiles;
        ASSERT_TRUE(ReadSolverTiles(board, tiles));
        EXPECT_EQ(PlayoutSeed(tiles, tiles.all), PlayoutSeed(tiles, tiles.all));
        const TileWeights weights = SomeWeights(tiles);
        const LooseStart start = MakeLooseStart(tiles, tiles.all);
        for (bool lookAhead : {false, true}) {
            std::vector<SettledPair> first;
            std::vector<SettledPair> again;
            const bool clearedFirst = PlayOut(tiles, weights, start, 99, lookAhead, first);
            // The result need not be a clearing: a game that gets stuck must get stuck again after
            // the same pairs.
            EXPECT_EQ(PlayOut(tiles, weights, start, 99, lookAhead, again), clearedFirst) << number;
            // Must stop on a difference, as the loop below indexes both lists by the first one's
            // size.
            ASSERT_EQ(first.size(), again.size()) << number;
            for (size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(first[i].a, again[i].a) << number << " step " << i;
                EXPECT_EQ(first[i].b, again[i].b) << number << " step " << i;
            }
        }
    }
}

}  // namespace
