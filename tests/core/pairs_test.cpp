/*
 * Checks how free tiles are gathered into match lines and how hints, the right button and the
 * shuffle use them. Most tests deal game 1, whose groups and positions are known, and read the
 * marks from the host's recorded calls. MarkGroup works as a switch: the first call shows a line
 * and an equal second call takes it off. A shown hint has its own state, which blocks clicks, undo
 * and shuffle, so tests put it away before they change the board.
 */
#include <gtest/gtest.h>

#include "core/flow.h"
#include "tests/core/recorder.h"

namespace {

std::vector<int32_t> GroupsWithPairs(const Game& g) {
    std::vector<int32_t> out;
    // A line holds the free tiles of one group, so one with fewer than two offers no pair.
    for (int32_t i = 0; i < MATCH_GROUPS; ++i)
        if (g.matchLines[i].count >= 2) out.push_back(i);
    return out;
}

}  // namespace

TEST(MatchLines, GameOneFullBoard) {
    Table t;
    StartGame(t.game, 1);
    EXPECT_EQ(GroupsWithPairs(t.game), (std::vector<int32_t>{5, 13, 16, 21, 24, 26, 35}));
    EXPECT_TRUE(t.game.pairsAvailable);
    int total = 0;
    for (const TMatchLine& line : t.game.matchLines) total += line.count;
    // The sum is larger than the seven listed groups alone make up, because lines with a single
    // free tile count too.
    EXPECT_EQ(total, 35);
    EXPECT_EQ(t.game.matchLines[0].count, 0);
}

TEST(MatchLines, FlowersAndSeasonsShareTheirLines) {
    Table t;
    t.Lay({{{0, 0, 0}, 37}, {{0, 4, 0}, 40}, {{0, 8, 0}, 35}, {{0, 12, 0}, 42}});
    EXPECT_EQ(t.game.matchLines[35].count, 2);
    EXPECT_EQ(t.game.matchLines[36].count, 2);
    // Tiles stand in their line by board position and not by value: the 37 at y 0 comes first.
    EXPECT_EQ(t.game.matchLines[35].tiles[0], (TileIndex{0, 0, 0}));
    EXPECT_EQ(t.game.matchLines[36].tiles[1], (TileIndex{0, 12, 0}));
}

TEST(Hints, GameOneCycleAndPutAway) {
    Table t;
    StartGame(t.game, 1);
    t.host.Clear();
    NextHint(t.game);
    EXPECT_EQ(t.game.state, GS_HINT);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"MarkGroup 4,10,0 6,12,0"}));
    // The second call goes no further in the cycle; it only repeats the marks to remove them.
    NextHint(t.game);
    EXPECT_EQ(t.game.state, GS_PLAYING);
    EXPECT_EQ(t.host.Count("MarkGroup 4,10,0 6,12,0"), 2);

    std::vector<int32_t> shown;
    // Group 5 was shown above, so seven more hints run from 13 up to 35 and then wrap round to 5.
    for (int i = 0; i < 7; ++i) {
        t.host.Clear();
        NextHint(t.game);
        shown.push_back(t.game.hintIndex);
        if (i == 0) {
            EXPECT_EQ(t.host.calls, (std::vector<std::string>{"MarkGroup 0,7,0 8,10,1"}));
        } else if (i == 1) {
            EXPECT_EQ(t.host.calls, (std::vector<std::string>{"MarkGroup 2,14,0 6,2,0 8,8,1 8,12,1"}));
        }
        // Puts the hint away, so that the next round calls up a new one.
        NextHint(t.game);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{13, 16, 21, 24, 26, 35, 5}));
}

TEST(Hints, BoardChangeRestartsFromTheLowestGroup) {
    Table t;
    StartGame(t.game, 1);
    NextHint(t.game);
    NextHint(t.game);
    NextHint(t.game);  // group 13 on show
    NextHint(t.game);
    // Without the change to the board the next hint would be group 16, the one after 13.
    t.Click({16, 10, 2});
    t.Click({18, 6, 1});  // removes the group 26 pair
    NextHint(t.game);
    EXPECT_EQ(t.game.hintIndex, 5);
    // The hint has to go first, since undo is ignored while one is on show. The undo then restarts
    // the cycle too: group 5 comes again instead of 13.
    NextHint(t.game);
    UndoMove(t.game);
    NextHint(t.game);
    EXPECT_EQ(t.game.hintIndex, 5);
}

TEST(Hints, NothingToShowChangesNothing) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{0, 4, 0}, 2}});
    // Pressed twice, because the second press starts from the NO_HINT_FOUND the first one left
    // behind.
    for (int press = 0; press < 2; ++press) {
        NextHint(t.game);
        EXPECT_EQ(t.game.state, GS_PLAYING);
        EXPECT_EQ(t.game.hintIndex, NO_HINT_FOUND);
        EXPECT_TRUE(t.host.calls.empty());
    }
}

TEST(Hints, SwitchedOffHintsStillPutAShownHintAway) {
    Table t;
    StartGame(t.game, 1);
    NextHint(t.game);
    // The setting stops new hints only. The next call still removes the marks, and the one after
    // it does nothing.
    t.settings.Hints = 0;
    NextHint(t.game);
    EXPECT_EQ(t.game.state, GS_PLAYING);
    t.host.Clear();
    NextHint(t.game);
    EXPECT_EQ(t.game.state, GS_PLAYING);
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(RightButton, MarksMatchingFreeTilesWhileHeld) {
    Table t;
    t.settings.RightButtonHints = 1;
    StartGame(t.game, 1);
    t.host.Clear();
    t.host.hit = {2, 14, 0};
    OnBoardRightDown(t.game, 5, 6);
    // The same four tiles that the hint cycle shows for group 16.
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"HitTest 5,6", "MarkGroup 2,14,0 6,2,0 8,8,1 8,12,1"}));
    EXPECT_TRUE(t.game.rightLineShown);
    OnBoardRightUp(t.game);
    EXPECT_EQ(t.host.Count("MarkGroup 2,14,0 6,2,0 8,8,1 8,12,1"), 2);
    EXPECT_FALSE(t.game.rightLineShown);
}

TEST(RightButton, LoneTileSetsTheFlagAndTheRecorderSeesAOneTileLine) {
    Table t;
    t.settings.RightButtonHints = 1;
    t.Lay({{{0, 0, 0}, 1}, {{0, 4, 0}, 2}});
    t.host.hit = {0, 0, 0};
    OnBoardRightDown(t.game, 0, 0);
    // The flag goes up even for a line of one tile, whose marking shows nothing.
    EXPECT_TRUE(t.game.rightLineShown);
    EXPECT_EQ(t.game.rightLine.count, 1);  // MarkGroup draws nothing for it
}

TEST(RightButton, IgnoredWhenOffNotPlayingOrNotFree) {
    Table t;
    StartGame(t.game, 1);
    t.host.hit = {2, 14, 0};
    OnBoardRightDown(t.game, 0, 0);  // setting off
    EXPECT_FALSE(t.game.rightLineShown);
    // On from here, so that the blocked tile, and later the hint, are the only reasons left to
    // refuse.
    t.settings.RightButtonHints = 1;
    t.host.hit = {2, 8, 0};  // blocked
    OnBoardRightDown(t.game, 0, 0);
    EXPECT_FALSE(t.game.rightLineShown);
    NextHint(t.game);
    t.host.hit = {2, 14, 0};
    OnBoardRightDown(t.game, 0, 0);  // a hint is on show
    EXPECT_FALSE(t.game.rightLineShown);
}

TEST(RightButton, ReleaseAfterAHintWasCalledUpStillTakesTheMarksOff) {
    Table t;
    t.settings.RightButtonHints = 1;
    StartGame(t.game, 1);
    t.host.hit = {2, 14, 0};
    OnBoardRightDown(t.game, 0, 0);
    NextHint(t.game);
    t.host.Clear();
    OnBoardRightUp(t.game);
    // The release does not ask for GS_PLAYING. If it did, these marks would stay on the board
    // under the hint.
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"MarkGroup 2,14,0 6,2,0 8,8,1 8,12,1"}));
}

TEST(Shuffle, FullBoardDoes288ExchangesAndMarksTheGameUnfair) {
    Table t;
    StartGame(t.game, 1);
    const Board before = t.game.board;
    // The counter has been running since the deal, so only the difference belongs to the shuffle.
    const uint32_t drawsBefore = t.game.rng.draws;
    t.host.Clear();
    ShuffleTiles(t.game);
    // 1728 is six draws for each of the 288 exchanges. It is a lower bound, so extra draws are
    // allowed.
    EXPECT_GE(t.game.rng.draws - drawsBefore, 1728u);
    EXPECT_TRUE(t.game.unfairGame);
    EXPECT_TRUE(t.host.Has("ShowBoard"));
    int groups[MATCH_GROUPS] = {};
    ForEachCell([&](int x, int y, int z) {
        EXPECT_EQ(before.at(x, y, z) != 0, t.game.board.at(x, y, z) != 0);  // the heap keeps its shape
        if (t.game.board.at(x, y, z)) ++groups[MatchGroup(t.game.board.at(x, y, z))];
    });
    // Exchanges only move tiles about, so each of the 36 groups keeps its four, 144 in all.
    for (int g = 1; g < MATCH_GROUPS; ++g) EXPECT_EQ(groups[g], 4);
}

TEST(Shuffle, SelfExchangesStillMakeTheGameUnfair) {
    Table t;
    // Both tiles are 1s, so no exchange can change the board, yet the flag must be set.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.game.unfairGame);
    EXPECT_EQ(t.game.board.at(0, 0, 0), 1);
}

TEST(Shuffle, DeadEndStaysOrEndsByWhatTheShuffleLeaves) {
    // Four tiles in one column: only the top tile of each pair of layers is free.
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{0, 0, 1}, 2}, {{0, 0, 2}, 1}, {{0, 0, 3}, 2}});
    t.game.state = GS_NO_MOVES;
    ShuffleTiles(t.game);
    EXPECT_EQ(t.game.state, GS_NO_MOVES);  // one free tile can never make a pair
    EXPECT_FALSE(t.host.Has("Enable 109"));

    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 2}, {{16, 0, 0}, 1}, {{24, 0, 0}, 2}});
    // Set by hand, because this layout has pairs from the start and would not be a dead end by
    // itself.
    t.game.state = GS_NO_MOVES;
    ShuffleTiles(t.game);  // all free: a pair whatever the exchanges
    EXPECT_EQ(t.game.state, GS_PLAYING);
    EXPECT_TRUE(t.host.Has("Enable 109"));
}

TEST(Shuffle, RefusedWhileHintShownOrAfterTheGame) {
    // GS_NO_MOVES is left out because a shuffle is allowed there, as the test above shows.
    for (GameState state : {GS_HINT, GS_FIREWORKS, GS_GAME_OVER, GS_DEMO}) {
        Table t;
        StartGame(t.game, 1);
        t.game.state = state;
        const Board before = t.game.board;
        ShuffleTiles(t.game);
        EXPECT_EQ(t.game.board.cells, before.cells) << state;
        EXPECT_FALSE(t.game.unfairGame) << state;
    }
}

TEST(Shuffle, KeepsTheSelectionMarked) {
    Table t;
    StartGame(t.game, 1);
    t.Click({0, 7, 0});
    t.host.Clear();
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.game.hasSelection);
    // The selection belongs to the cell, not to the tile: 0,7,0 is marked again whichever tile the
    // shuffle put there.
    EXPECT_EQ(t.host.Only("MarkTile"), (std::vector<std::string>{"MarkTile 0,7,0"}));
}
