/*
 * Checks that a pause hides a game without changing it. Most tests bring a table to the same
 * position, a pair taken and a tile selected, pause it by command, and then compare the board, the
 * marks, the clock and the calls the host recorded. The board, the selection and a dead end must
 * outlast the pause. The same command, a click or the start of another game ends it, while
 * commands that would alter or reveal the board are refused and leave it on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/flow.h"
#include "tests/core/recorder.h"

namespace {

// Game 1 with one pair taken and a tile selected: what a pause hides.
void PlayAndSelect(Table& t) {
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});
    // 142 is a full deal of 144 less the pair. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    ASSERT_EQ(t.game.tilesLeft(), 142u);
    t.Click({2, 14, 0});
    ASSERT_TRUE(t.game.hasSelection());
}

}  // namespace

TEST(Pause, TheClockStandsUntilThePauseEnds) {
    Table t;
    PlayAndSelect(t);
    OnGameTimer(t.game, CLOCK_TIMER);
    OnGameCommand(t.game, CMD_PAUSE);
    // If these ticks counted, the clock would go from 0:0:1 to 0:0:6.
    for (int i = 0; i < 5; ++i) OnGameTimer(t.game, CLOCK_TIMER);
    EXPECT_EQ(t.game.clock(), (GameClock{0, 0, 1}));
    OnGameCommand(t.game, CMD_PAUSE);
    EXPECT_FALSE(t.game.paused());
    OnGameTimer(t.game, CLOCK_TIMER);
    EXPECT_EQ(t.game.clock(), (GameClock{0, 0, 2}));
}

TEST(Pause, HidesTheMarksAndRedrawsTheBoardEachWay) {
    Table t;
    PlayAndSelect(t);
    t.host.Clear();
    OnGameCommand(t.game, CMD_PAUSE);
    // The marks are out of sight while the selection itself is kept, which is why they can return
    // when the pause ends.
    EXPECT_EQ(MarksOf(t.game).Tiles().size(), 0u);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Check 119", "BoardChanged"}));
    t.host.Clear();
    OnGameCommand(t.game, CMD_PAUSE);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Uncheck 119", "BoardChanged"}));
    EXPECT_EQ(MarksShown(t.game), "Marks 2,14,0");  // the selection is still there
}

// A click, with either button, only ends the pause: nothing is selected,
// taken or let go, and the board's right-button marks do not show.
TEST(Pause, AClickGoesOnWithTheGameAndDoesNothingElse) {
    const struct {
        const char* name;
        std::function<void(Table&)> click;
    } cases[] = {
        {"left on a free tile",
         [](Table& t) {
             t.Click({0, 8, 0});
         }},
        {"left on the selected tile",
         [](Table& t) {
             t.Click({2, 14, 0});
         }},
        {"left outside the tiles", [](Table& t) { t.Click(NO_TILE); }},
        {"right on a free tile",
         [](Table& t) {
             OnBoardRightDown(t.game, {0, 8, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        PlayAndSelect(t);
        // With this rule off a right press marks nothing anyway, and the right-button case would
        // prove nothing.
        t.Rule(&GameRules::rightButtonHints, true);
        OnGameCommand(t.game, CMD_PAUSE);
        const Board before = t.game.board();
        c.click(t);
        EXPECT_FALSE(t.game.paused());
        EXPECT_EQ(t.game.board().cells, before.cells);
        // Outside a pause, a click on the selected tile lets it go, and so does one on a free tile
        // that does not match it. Here the mark must stay in every case.
        EXPECT_EQ(MarksShown(t.game), "Marks 2,14,0");
    }
}

TEST(Pause, RefusesWhatWouldChangeOrShowTheHiddenBoard) {
    for (const CommandId id : {CMD_UNDO, CMD_REDO, CMD_HINT, CMD_SHUFFLE, CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) {
        SCOPED_TRACE(id);
        Table t;
        PlayAndSelect(t);
        t.Click({2, 14, 0});  // let go
        UndoMove(t.game);     // so that redo has a move to take
        ASSERT_EQ(t.game.redoCount(), 1u);
        OnGameCommand(t.game, CMD_PAUSE);
        const Board before = t.game.board();
        t.host.Clear();
        // True says that the flow has dealt with the command, even though it carried nothing out.
        EXPECT_TRUE(OnGameCommand(t.game, id));
        EXPECT_TRUE(t.host.calls.empty());
        EXPECT_TRUE(t.game.paused());
        EXPECT_EQ(t.game.board().cells, before.cells);
        EXPECT_EQ(t.game.state(), GameState::Playing);
        // A shuffle or the solver's help makes a game unfair once it is carried out; a refused one
        // must not.
        EXPECT_FALSE(t.game.unfairGame());
    }
}

// New, replay, the demo and a load start their game unpaused.
TEST(Pause, AGameThatStartsEndsIt) {
    const struct {
        const char* name;
        std::function<void(Table&)> start;
        GameState state;
    } cases[] = {
        {"new", [](Table& t) { OnGameCommand(t.game, CMD_NEW_GAME); }, GameState::Playing},
        {"replay", [](Table& t) { OnGameCommand(t.game, CMD_REPLAY); }, GameState::Playing},
        {"a chosen number", [](Table& t) { StartNewGame(t.game, 99); }, GameState::Playing},
        {"the demo", [](Table& t) { OnGameCommand(t.game, CMD_DEMO); }, GameState::Demo},
        {"a load",
         [](Table& t) {
             // Four equal free tiles: the loaded game has a pair to take, so it starts in play and
             // not at a dead end. The tile count has to agree with the cells filled below.
             GameRecord record{.gameNumber = 5, .tilesLeft = 4};
             for (const TileIndex tile : {TileIndex{0, 0, 0}, {8, 0, 0}, {0, 4, 0}, {8, 4, 0}}) record.board[tile] = 1;
             TakeUpGame(t.game, record);
         },
         GameState::Playing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        PlayAndSelect(t);
        OnGameCommand(t.game, CMD_PAUSE);
        t.host.Clear();
        c.start(t);
        EXPECT_FALSE(t.game.paused());
        EXPECT_EQ(t.game.state(), c.state);
        EXPECT_EQ(t.host.Count("Uncheck 119"), 1) << "the menu item still checked";
        // One tick has to count, or the new game would still be held by the old pause.
        OnGameTimer(t.game, CLOCK_TIMER);
        EXPECT_EQ(t.game.clock(), (GameClock{0, 0, 1}));
    }
}

TEST(Pause, ADeadEndStaysOneThroughThePause) {
    Table t;
    // Taking the 1s leaves a 2 and a 3, both free but unmatched: a dead end after one move.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}});
    t.Click({0, 0, 0});
    t.Click({8, 0, 0});
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    OnGameCommand(t.game, CMD_PAUSE);
    ASSERT_TRUE(t.game.paused());
    t.Click(NO_TILE);
    EXPECT_FALSE(t.game.paused());
    EXPECT_EQ(t.game.state(), GameState::NoMoves);
}
