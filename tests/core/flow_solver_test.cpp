// The solver's help in play: the first pair of a clearing, the box when none
// is left, and going back to a position that can still be cleared.
#include <gtest/gtest.h>

#include "core/board_rules.h"
#include "core/flow.h"
#include "core/solver/solver.h"
#include "core/solver/solver_verdicts.h"
#include "tests/core/recorder.h"

namespace {

// Two stacks whose tops each hide the other's partner, with a free 1 and a
// free 2 for each: taking the two free pairs first leaves a dead end,
// taking a top with a free tile first clears the board.
void LayTrap(Table& t) {
    t.Load({{{0, 0, 0}, 1},
            {{0, 0, 1}, 2},
            {{8, 0, 0}, 2},
            {{8, 0, 1}, 1},
            {{16, 0, 0}, 1},
            {{24, 0, 0}, 1},
            {{0, 8, 0}, 2},
            {{8, 8, 0}, 2}});
}

std::string Marks(TileIndex a, TileIndex b) { return "Marks " + Pos(a) + " " + Pos(b); }

}  // namespace

TEST(SolverPair, MarksAPairThatKeepsTheBoardClearableAndAnyInputPutsItAway) {
    Table t;
    LayTrap(t);
    t.AskSolver(CMD_SOLVER_HINT);
    ASSERT_TRUE(t.game.solverPairShown());
    const TMatchLine pair = t.game.solverPair();
    ASSERT_EQ(pair.count, 2);
    EXPECT_EQ(t.host.calls,
              (std::vector<std::string>{"SolverJob 1", "Answered 1", Marks(pair.tiles[0], pair.tiles[1])}));
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_EQ(t.game.state(), GameState::Playing);
    Board after = t.game.board();
    ASSERT_TRUE(IsTileFree(after, pair.tiles[0]) && IsTileFree(after, pair.tiles[1]));
    ASSERT_TRUE(TilesMatch(after[pair.tiles[0]], after[pair.tiles[1]]));
    RemovePair(after, pair.tiles[0], pair.tiles[1]);
    EXPECT_EQ(SolveBoard(after).verdict, Verdict::winnable);

    // The command again only puts it away, as the hint command does.
    t.host.Clear();
    t.AskSolver(CMD_SOLVER_HINT);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks"}));
    EXPECT_FALSE(t.game.solverPairShown());

    // A click puts it away and then acts.
    t.AskSolver(CMD_SOLVER_HINT);
    t.host.Clear();
    t.Click(pair.tiles[0]);
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks", "Marks " + Pos(pair.tiles[0])}));
    EXPECT_TRUE(t.game.hasSelection());

    // Any other command puts it away before it is carried out.
    t.Click(pair.tiles[0]);
    t.AskSolver(CMD_SOLVER_HINT);
    t.host.Clear();
    OnGameCommand(t.game, CMD_UNDO);  // nothing to undo: only the marks go
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks"}));
}

TEST(SolverPair, APositionThatCannotBeClearedIsToldInABox) {
    Table t;
    // The two stacks of the trap beside a free pair of 3s: a pair can be
    // taken, yet the stacks stay stuck.
    t.Load({{{0, 0, 0}, 1}, {{0, 0, 1}, 2}, {{8, 0, 0}, 2}, {{8, 0, 1}, 1}, {{16, 0, 0}, 3}, {{24, 0, 0}, 3}});
    ASSERT_EQ(t.game.state(), GameState::Playing);
    t.AskSolver(CMD_SOLVER_HINT);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"SolverJob 1", "Answered 1", "Information Velmora Tanzuri"}));
    EXPECT_EQ(t.host.messages, (std::vector<std::string>{"Velmora Tanzuri|Из этой позиции раскладку уже не пройти."}));
    EXPECT_FALSE(t.game.solverPairShown());
    EXPECT_TRUE(t.game.unfairGame());
}

TEST(SolverCommands, AreRefusedBeforeTheFirstDealInTheDemoAndDuringAHint) {
    Table t;
    for (CommandId id : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) t.AskSolver(id);
    EXPECT_TRUE(t.host.calls.empty());

    StartNewGame(t.game, 1);
    ToggleDemo(t.game);
    OnGameCommand(t.game, CMD_NEW_GAME);  // ends the demo
    ToggleDemo(t.game);
    ASSERT_EQ(t.game.state(), GameState::Demo);
    t.host.Clear();
    for (CommandId id : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) t.AskSolver(id);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_FALSE(t.game.unfairGame());

    StartNewGame(t.game, 1);
    OnGameCommand(t.game, CMD_HINT);
    ASSERT_EQ(t.game.state(), GameState::Hint);
    t.host.Clear();
    for (CommandId id : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) t.AskSolver(id);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_FALSE(t.game.unfairGame());
}

TEST(BackToWinnable, UndoesJustTheMovesThatLostTheGameOutOfADeadEnd) {
    Table t;
    LayTrap(t);
    t.Click({16, 0, 0});
    t.Click({24, 0, 0});
    t.Click({0, 8, 0});
    t.Click({8, 8, 0});  // both free pairs: stuck
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    ASSERT_EQ(t.game.tilesLeft(), 4u);

    t.host.Clear();
    t.AskSolver(CMD_BACK_TO_WINNABLE);
    // The position with the free 2s back is clearable: one move undone, in one step.
    EXPECT_EQ(t.game.tilesLeft(), 6u);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_EQ(t.host.Count("Sound SND_CLOSED"), 1);
    EXPECT_EQ(t.host.Only("TilesChanged").size(), 1u);  // one pair back: painted where it lies
    EXPECT_EQ(t.host.Count("BoardChanged"), 0);
    EXPECT_EQ(t.host.Only("Status").back(), "Status 6 0:0:0 0");  // the dashes give way to the figures

    // Already clearable: nothing is undone.
    t.host.Clear();
    t.AskSolver(CMD_BACK_TO_WINNABLE);
    EXPECT_EQ(t.game.tilesLeft(), 6u);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"SolverJob 2", "Answered 2"}));
}

TEST(BackToWinnable, GoesBackToTheDealWhenNothingLaterCanBeCleared) {
    Table t;
    // A 3 lies on the only other 3: no position of this game can be cleared.
    t.Load({{{0, 0, 0}, 3}, {{0, 0, 1}, 3}, {{16, 0, 0}, 2}, {{24, 0, 0}, 2}, {{0, 8, 0}, 4}, {{8, 8, 0}, 4}});
    for (TileIndex tile : {TileIndex{16, 0, 0}, {24, 0, 0}, {0, 8, 0}, {8, 8, 0}}) t.Click(tile);
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    t.AskSolver(CMD_BACK_TO_WINNABLE);
    EXPECT_EQ(t.game.tilesLeft(), 6u);
    EXPECT_EQ(t.game.state(), GameState::Playing);
}

// With WinnableOnly on, a new random game draws until the verdicts know the
// deal winnable, with the game's own generator; a chosen number is dealt as asked.
TEST(WinnableOnly, ANewRandomGameIsOneTheVerdictsKnowWinnable) {
    Table t;
    t.Rule(&GameRules::winnableOnly, true);
    int drewAgain = 0;
    for (uint32_t now = 1; now <= 400; ++now) {
        t.game.SetTimeSource([now] { return now; });
        GameGenerator plain;
        GameSrand(plain, now);
        const uint16_t first = uint16_t(GameRand(plain));
        OnGameCommand(t.game, CMD_NEW_GAME);
        EXPECT_EQ(DealVerdict(t.game.gameNumber()), Verdict::winnable) << now;
        if (DealVerdict(first) == Verdict::winnable)
            EXPECT_EQ(t.game.gameNumber(), first) << now;
        else
            ++drewAgain;
    }
    EXPECT_GT(drewAgain, 0);  // the seeds include numbers that are not known winnable

    t.Rule(&GameRules::winnableOnly, false);
    t.game.SetTimeSource([] { return 7u; });
    GameGenerator plain;
    GameSrand(plain, 7);
    OnGameCommand(t.game, CMD_NEW_GAME);
    EXPECT_EQ(t.game.gameNumber(), uint16_t(GameRand(plain)));
}

TEST(WinnableOnly, AChosenNumberOrAReplayIsPlayedAsAsked) {
    uint16_t lost = 1;
    while (DealVerdict(lost) != Verdict::unwinnable) ++lost;
    Table t;
    t.Rule(&GameRules::winnableOnly, true);
    StartNewGame(t.game, lost);
    EXPECT_EQ(t.game.gameNumber(), lost);
    OnGameCommand(t.game, CMD_REPLAY);
    EXPECT_EQ(t.game.gameNumber(), lost);
}
