// The marks the window shows, read from the game: every mark on show in one
// list, a tile in two of them listed twice, lines of one tile not at all.
#include <gtest/gtest.h>

#include "core/flow.h"
#include "core/marked_tiles.h"
#include "tests/core/recorder.h"

TEST(MarkedTiles, TheHintTheSelectionAndTheRightButtonsLineTogether) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    StartGame(t.game, 1);
    EXPECT_EQ(MarksShown(t.game), "Marks");
    t.Click({0, 7, 0});
    OnBoardRightDown(t.game, {8, 10, 1});  // its partner: the line holds the selection too
    NextHint(t.game);
    EXPECT_EQ(MarksShown(t.game), "Marks 4,10,0 6,12,0 0,7,0 0,7,0 8,10,1");
    OnBoardRightUp(t.game);
    NextHint(t.game);
    EXPECT_EQ(MarksShown(t.game), "Marks 0,7,0");
}

TEST(MarkedTiles, TheSolversPairAndALoneTilesLine) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    // The 2 at (0,4,0) has its partner under a 3.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{16, 4, 0}, 2}, {{16, 4, 1}, 3}, {{24, 4, 0}, 3}});
    t.AskSolver(CMD_SOLVER_HINT);
    ASSERT_TRUE(t.game.solverPairShown());
    OnBoardRightDown(t.game, {0, 4, 0});  // no free partner: shown, but marks nothing
    ASSERT_TRUE(t.game.rightLineShown());
    EXPECT_EQ(MarksShown(t.game),
              "Marks " + Pos(t.game.solverPair().tiles[0]) + " " + Pos(t.game.solverPair().tiles[1]));
}

// The hint's group shows only while the hint does.
TEST(MarkedTiles, NoHintOutsideTheHintState) {
    Table t;
    StartGame(t.game, 1);
    NextHint(t.game);
    ASSERT_EQ(t.game.state(), GameState::Hint);
    EXPECT_EQ(MarksOf(t.game).count, 2u);
    OnGameCommand(t.game, CMD_DEMO);
    EXPECT_EQ(MarksOf(t.game).count, 0u);
}
