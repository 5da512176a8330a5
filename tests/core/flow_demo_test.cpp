// The demo as the flow runs it, tick by tick.
#include <gtest/gtest.h>

#include "core/flow.h"
#include "tests/core/game_setup.h"
#include "tests/core/recorder.h"

namespace {

// Drives the game through its own clock timer, so one call both moves the clock and lets the demo
// take half a step: one tick marks a pair, the next removes it.
void Tick(Table& t) { OnGameTimer(t.game, CLOCK_TIMER); }

}  // namespace

TEST(Demo, StartingChecksTheItemAndDealsARandomGame) {
    Table t;
    StartGame(t.game, 1);
    // Leaves a tile selected, so that the check below shows the demo's start letting it go.
    t.Click({0, 7, 0});
    t.host.Clear();
    ToggleDemo(t.game);
    EXPECT_EQ(t.game.state(), GameState::Demo);
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_EQ(t.host.Only("Sound").size(), 0u);
    EXPECT_TRUE(t.host.Only("Enable").empty());
    EXPECT_TRUE(t.host.Only("Disable").empty());
    GameGenerator gen;
    // The expected number comes from a separate generator: the demo's deal must be the first draw
    // after this seed.
    GameSrand(gen, 1234567);
    EXPECT_EQ(t.game.gameNumber(), GameRand(gen));
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Check 105", "BoardChanged",
                                                      "Status 144 0:0:0 " + std::to_string(t.game.gameNumber())}));
}

TEST(Demo, GameOnePlaysItsKnownPairsAndGetsStuck) {
    Table t;
    StartDemo(t.game, 1);
    t.host.Clear();
    Tick(t);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Status 144 0:0:1 1", "Marks 2,0,0 8,4,1", "Sound SND_SELECT"}));
    t.host.Clear();
    // The second tick removes the marked pair and brings the count from 144 to 142. The clock's
    // status line comes first, so it still says 144.
    Tick(t);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Status 144 0:0:2 1", "Sound SND_REMOVE",
                                                      "TilesChanged 2,0,0 8,4,1", "Marks", "Status 142 0:0:2 1"}));
    Tick(t);
    EXPECT_EQ(t.host.Only("Marks").back(), "Marks 16,10,2 18,6,1");
    Tick(t);
    Tick(t);
    EXPECT_EQ(t.host.Only("Marks").back(), "Marks 10,4,2 14,10,2");

    // Five ticks have run by now: two pairs marked and taken, a third just marked.
    int ticks = 5;
    while (t.game.state() == GameState::Demo) {
        // Keeps just the calls of the last tick: 74 tiles with no pair marked is the position the
        // demo gets stuck in.
        if (t.game.tilesLeft() == 74 && !t.game.demoPairChosen()) t.host.Clear();
        Tick(t);
        ++ticks;
    }
    // 35 pairs at two ticks each leave 144 - 70 = 74 tiles, and tick 71 finds no pair.
    EXPECT_EQ(ticks, 2 * 35 + 1);
    EXPECT_EQ(t.host.calls[1], "Sound SND_NOMOVES");
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_TRUE(t.host.Has("Uncheck 105"));
    EXPECT_TRUE(t.host.Has("Sound SND_DRAGON"));
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_TRUE(t.host.Only("EnterScore").empty());
    EXPECT_EQ(t.game.undoCount(), 0);
}

TEST(Demo, ClearingTheBoardPlaysWowOnTheNextTick) {
    Table t;
    StartDemo(t.game, 32);  // a deal the demo clears
    while (t.game.tilesLeft() > 0 && t.game.state() == GameState::Demo) Tick(t);
    ASSERT_EQ(t.game.tilesLeft(), 0u);
    // The tick that takes the last pair does not end the demo; the next one does, and deals a full
    // board.
    EXPECT_EQ(t.game.state(), GameState::Demo);
    t.host.Clear();
    Tick(t);
    EXPECT_EQ(t.host.calls[1], "Sound SND_WOW");
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_EQ(t.game.tilesLeft(), 144u);
}

TEST(Demo, NoFreePairAtTheStartEndsOnTheFirstTick) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 2}});
    SetGameState(t.game, GameState::Demo);  // every deal starts with a pair: only a hand-made demo can lack one
    Tick(t);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_TRUE(t.host.Has("Sound SND_NOMOVES"));
}

TEST(Demo, CommandWhileRunningStartsANewRandomGame) {
    Table t;
    StartGame(t.game, 1);
    ToggleDemo(t.game);
    const Board demoBoard = t.game.board();
    // Another time gives another seed; with the demo's own seed the new deal could repeat its
    // board and fail the comparison.
    t.game.SetTimeSource([] { return 777u; });
    t.host.Clear();
    EXPECT_TRUE(OnGameCommand(t.game, CMD_DEMO));
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_NE(t.game.board().cells, demoBoard.cells);
    EXPECT_EQ(t.host.calls.front(), "Uncheck 105");
    EXPECT_EQ(t.host.calls.back(), "BoardChanged");
}

TEST(Demo, LeavesHistoryAndFlagsAlone) {
    Table t;
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});
    UndoMove(t.game);
    ShuffleTiles(t.game);
    const MoveHistory history = t.game.moveHistory();
    ToggleDemo(t.game);
    // Ten ticks take up to five pairs, which would overwrite slots 71 down to 67 if the demo
    // recorded its moves.
    for (int i = 0; i < 10; ++i) Tick(t);
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_EQ(t.game.undoCount(), 1);
    for (int i = 0; i < HISTORY_SLOTS; ++i) EXPECT_EQ(t.game.moveHistory()[i].first, history[i].first);
}
