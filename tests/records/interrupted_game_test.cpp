#include "records/interrupted_game.h"

#include <gtest/gtest.h>

#include "core/flow.h"
#include "tests/core/recorder.h"
#include "tests/platform/registry/temp_folder.h"

// What the clock, the fairness, the board and the history were, comes back;
// the file goes with it, so the same game never comes back twice.
TEST(InterruptedGame, KeepsTheClockTheFairnessAndTheHistoryOnce) {
    TempFolder folder;
    const std::filesystem::path user = folder.path() / "not yet made";
    Table t;
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});
    for (int i = 0; i < 75; ++i) ClockTick(t.game);
    ShuffleTiles(t.game);
    ASSERT_TRUE(WorthKeeping(t.game));
    ASSERT_EQ(KeepInterruptedGame(t.game, user), 0);

    const std::optional<GameRecord> kept = TakeInterruptedGame(user, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->gameNumber, 1);
    EXPECT_EQ(kept->tilesLeft, 142u);
    EXPECT_EQ(kept->clock, (GameClock{0, 1, 15}));
    EXPECT_TRUE(kept->unfairGame);
    EXPECT_EQ(kept->board.cells, t.game.board().cells);
    EXPECT_EQ(kept->moveHistory[71].first, t.game.moveHistory()[71].first);
    EXPECT_FALSE(TakeInterruptedGame(user, 0));
}

TEST(InterruptedGame, WorthKeepingOnlyWhileItCanGoOnWithAPairTaken) {
    Table t;
    EXPECT_FALSE(WorthKeeping(t.game));  // before the first deal
    StartGame(t.game, 1);
    EXPECT_FALSE(WorthKeeping(t.game));
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});
    EXPECT_TRUE(WorthKeeping(t.game));
    NextHint(t.game);
    ASSERT_EQ(t.game.state(), GameState::Hint);
    EXPECT_TRUE(WorthKeeping(t.game));
    ToggleDemo(t.game);
    EXPECT_FALSE(WorthKeeping(t.game));
}
