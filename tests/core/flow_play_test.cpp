// The player's hand on the board: clicks, the right button, undo, hint and
// shuffle, as the flow carries them out.
#include <gtest/gtest.h>

#include <set>

#include "core/flow.h"
#include "tests/core/recorder.h"

TEST(LeftClick, SelectDeselectAndMismatch) {
    Table t;
    // A tile is two units wide, so the gaps at x = 2 and x = 6 leave all three free; each refusal
    // below is about the kinds alone.
    t.Lay({{{0, 0, 0}, 1}, {{4, 0, 0}, 2}, {{8, 0, 0}, 1}});
    t.Click({0, 0, 0});
    EXPECT_EQ(t.host.Only("Sound"), (std::vector<std::string>{"Sound SND_SELECT"}));
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks 0,0,0"}));
    EXPECT_TRUE(t.game.hasSelection());

    // A second click on the selected tile lets it go, with the same sound as selecting it.
    t.host.Clear();
    t.Click({0, 0, 0});
    EXPECT_EQ(t.host.Only("Sound"), (std::vector<std::string>{"Sound SND_SELECT"}));
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks"}));
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_EQ(t.game.selectedTile(), NO_TILE);

    // Selects the first tile again, so that the next click has something to be compared with.
    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({4, 0, 0});  // free, not matching
    // A mismatch drops the old selection without taking up the new tile: the player starts again
    // from nothing.
    EXPECT_EQ(t.host.Only("Sound"), (std::vector<std::string>{"Sound SND_CLOSED"}));
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks"}));  // the clicked tile is not selected
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_EQ(t.game.tilesLeft(), 3u);
}

TEST(LeftClick, BlockedEmptyOrOutsideIsIgnored) {
    Table t;
    // The tile at x = 2 is shut in by neighbours at 0 and 4, and the one at x = 10 lies under
    // another. Both have to be refused although the board holds them.
    t.Lay({{{0, 0, 0}, 1}, {{2, 0, 0}, 1}, {{4, 0, 0}, 1}, {{10, 0, 0}, 2}, {{10, 0, 1}, 3}});
    // The second pass runs with a tile selected: an ignored click must not let it go, unlike a
    // click on a free tile that does not match.
    for (bool withSelection : {false, true}) {
        if (withSelection) t.Click({0, 0, 0});
        // Cleared after the selecting click, so that its own sound and marks are not taken for an
        // answer to the ignored ones.
        t.host.Clear();
        for (TileIndex target :
             {TileIndex{2, 0, 0}, TileIndex{10, 0, 0}, TileIndex{20, 0, 0}, NO_TILE, TileIndex{30, 0, 0}}) {
            t.Click(target);
        }
        EXPECT_TRUE(t.host.calls.empty());
        EXPECT_EQ(t.game.hasSelection(), withSelection);
    }
}

TEST(DropSelection, LetsTheSelectedTileGoOnlyInPlay) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}});
    DropSelection(t.game);
    EXPECT_TRUE(t.host.calls.empty());  // nothing selected: silence
    t.Click({0, 0, 0});
    t.host.Clear();
    DropSelection(t.game);
    EXPECT_EQ(t.host.Only("Sound"), (std::vector<std::string>{"Sound SND_SELECT"}));
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks"}));
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_EQ(t.game.selectedTile(), NO_TILE);

    t.Click({0, 0, 0});
    NextHint(t.game);  // a hint pauses play: the selection stays as it is
    t.host.Clear();
    DropSelection(t.game);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_TRUE(t.game.hasSelection());
}

TEST(LeftClick, RemovingAPairRunsEveryStep) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}});
    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({8, 0, 0});
    // The order is part of the check: sound, changed cells, marks, undo item, status. The tile
    // clicked last is named first, and the status already has the new count, 4 - 2 = 2.
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Sound SND_REMOVE", "TilesChanged 8,0,0 0,0,0", "Marks",
                                                      "Enable 108", "Status 2 0:0:0 0"}));
    EXPECT_EQ(t.game.board().at(0, 0, 0), CELL_EMPTY);
    EXPECT_EQ(t.game.board().at(8, 0, 0), CELL_EMPTY);
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_TRUE(t.game.pairsAvailable());
    // A move goes into the slot numbered by half the tiles left after it: 2 / 2 = 1 here, 142 / 2
    // = 71 for the first move of a full deal.
    const tzMove& m = t.game.moveHistory()[1];
    EXPECT_EQ(m.first, (TileIndex{8, 0, 0}));
    EXPECT_EQ(m.second, (TileIndex{0, 0, 0}));
    EXPECT_EQ(m.firstKind, 1);
    EXPECT_EQ(m.secondKind, 1);
}

TEST(LeftClick, RemovalWhileRightButtonHeldTakesItsMarksOff) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}});
    // Marks the two 5s, which the removal of the 1s does not touch; their marks must go all the
    // same.
    OnBoardRightDown(t.game, {0, 4, 0});
    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({8, 0, 0});
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks"}));
    EXPECT_FALSE(t.game.rightLineShown());
    t.host.Clear();
    // The removal has already ended the right-button marks, so the release finds nothing to take
    // off and stays silent.
    OnBoardRightUp(t.game);
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(Undo, CheatPairComesBackAsItWas) {
    Table t;
    StartGame(t.game, 1);
    t.Rule(&GameRules::cheat, true);
    const int32_t a = t.game.board().at(0, 7, 0), b = t.game.board().at(2, 0, 0);
    // Equal kinds would make this an ordinary pair, and a swap of the two on undo would go unseen.
    ASSERT_NE(a, b);
    t.Click({0, 7, 0});
    t.Click({2, 0, 0});
    ASSERT_EQ(t.game.tilesLeft(), 142u);
    EXPECT_EQ(t.game.moveHistory()[71].first, (TileIndex{2, 0, 0}));
    t.host.Clear();
    // Each tile returns with the kind recorded for its own cell. The only move is now undone, so
    // the undo item goes off and the redo item comes on.
    UndoMove(t.game);
    EXPECT_EQ(t.game.board().at(0, 7, 0), a);
    EXPECT_EQ(t.game.board().at(2, 0, 0), b);
    EXPECT_EQ(t.game.undoCount(), 1);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Disable 108", "Enable 120", "Sound SND_CLOSED",
                                                      "TilesChanged 2,0,0 0,7,0", "Status 144 0:0:0 1"}));
}

TEST(Undo, WholeGameBackToTheDealAndNoFurther) {
    Table t;
    StartGame(t.game, 3);
    const Board deal = t.game.board();
    // Lets free tiles of different kinds go as a pair, so a lack of matches does not stop the loop
    // early.
    t.Rule(&GameRules::cheat, true);
    while (t.game.tilesLeft() > 2) t.TakeAnyFreePair();
    // The loop stopped at 2 tiles, short of ending the game: 142 tiles gone are 71 moves, and as
    // many undos bring back the deal.
    for (int i = 0; i < 71; ++i) UndoMove(t.game);
    EXPECT_EQ(t.game.board().cells, deal.cells);
    EXPECT_EQ(t.game.undoCount(), 71);
    t.host.Clear();
    // One undo more than there were moves: neither the count nor the host may notice it.
    UndoMove(t.game);
    EXPECT_EQ(t.game.undoCount(), 71);
    EXPECT_TRUE(t.host.calls.empty());

    while (t.game.tilesLeft() > 0) t.TakeAnyFreePair();
    EXPECT_EQ(t.game.state(), GameState::Fireworks);  // cheating alone does not make a game unfair
    // The last move leaves no tiles, so it stands in slot 0 / 2 = 0. After undoing and playing
    // again, its recorded kind must still be the one dealt there.
    const tzMove last = t.game.moveHistory()[0];
    EXPECT_NE(deal[last.first], CELL_EMPTY);
    EXPECT_EQ(deal[last.first], last.firstKind);
}

TEST(Undo, AfterShuffleRestoresRecordedKindsOnly) {
    Table t;
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});  // a group 5 pair
    // The pair's cells are empty during the shuffle, so the exchanges change just the other 142
    // tiles.
    ShuffleTiles(t.game);
    const Board shuffled = t.game.board();
    UndoMove(t.game);
    // The kinds come from the move's record, so the two 5s return to their cells whatever the
    // shuffle did elsewhere.
    EXPECT_EQ(t.game.board().at(4, 10, 0), 5);
    EXPECT_EQ(t.game.board().at(6, 12, 0), 5);
    ForEachCell([&](int x, int y, int z) {
        // Skips the cells that were empty after the shuffle, which include the two the undo has
        // just filled.
        if (shuffled.at(x, y, z)) {
            EXPECT_EQ(t.game.board().at(x, y, z), shuffled.at(x, y, z));
        }
    });
}

TEST(Undo, SelectionIsMarkedAgainOrDroppedWhenBoxedIn) {
    Table t;
    const TileIndex s{6, 0, 0};
    // The tile s at x = 6 is shut in by the 3s at 4 and 8. The 6s lie in another row, so their
    // return cannot block it.
    t.Lay({{s, 2},
           {{20, 0, 0}, 2},
           {{4, 0, 0}, 3},
           {{8, 0, 0}, 3},
           {{0, 8, 0}, 6},
           {{8, 8, 0}, 6},
           {{0, 4, 0}, 5},
           {{8, 4, 0}, 5}});
    ASSERT_FALSE(IsTileFree(t.game.board(), s));
    // The 3s go before the 6s because undo works backwards: the harmless pair has to come back
    // first, the blocking one second.
    t.Click({4, 0, 0});
    t.Click({8, 0, 0});
    t.Click({0, 8, 0});
    t.Click({8, 8, 0});
    t.Click(s);
    ASSERT_TRUE(t.game.hasSelection());
    // The selection stays marked while its tile is free; the marks change,
    // and the host hears of it, only when it goes.
    t.host.Clear();
    UndoMove(t.game);  // the pair at y = 8 comes back; the selection stays free
    EXPECT_TRUE(t.game.hasSelection());
    EXPECT_EQ(MarksShown(t.game), "Marks 6,0,0");
    EXPECT_EQ(t.host.Only("TilesChanged"), (std::vector<std::string>{"TilesChanged 8,8,0 0,8,0"}));
    EXPECT_TRUE(t.host.Only("Marks").empty());

    t.host.Clear();
    // Tiles at x = 4 and x = 8 shut s in again. A selection has to be a free tile, so it is
    // dropped and the host is told.
    UndoMove(t.game);  // its neighbours on both sides come back
    EXPECT_FALSE(t.game.hasSelection());
    EXPECT_EQ(t.host.Only("TilesChanged"), (std::vector<std::string>{"TilesChanged 8,0,0 4,0,0"}));
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{"Marks"}));
}

TEST(History, SlotsFillDownwardFrom71) {
    Table t;
    StartGame(t.game, 5);
    t.Rule(&GameRules::cheat, true);
    t.TakeAnyFreePair();
    EXPECT_NE(t.game.moveHistory()[71].first, NO_TILE);
    // The second slot down is still unwritten after one move: slots are filled one by one, from
    // the top.
    EXPECT_EQ(t.game.moveHistory()[70].first, NO_TILE);
    t.TakeAnyFreePair();
    EXPECT_NE(t.game.moveHistory()[70].first, NO_TILE);
    EXPECT_EQ(t.game.tilesLeft(), 140u);
}

TEST(Undo, NothingBeforeTheFirstDeal) {
    Table t;  // state 0, no history written yet
    UndoMove(t.game);
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(t.game.tilesLeft(), 0u);
}

TEST(Undo, AHistorySlotOutsideTheBoardIsNotReplayed) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});  // slot 1 was never written: it names no tile
    const Board before = t.game.board();
    // With 2 tiles left, undo looks in slot 2 / 2 = 1. No move is there, so the board and both
    // counts must stay.
    UndoMove(t.game);
    EXPECT_EQ(t.game.board().cells, before.cells);
    EXPECT_EQ(t.game.tilesLeft(), 2u);
    EXPECT_EQ(t.game.undoCount(), 0);
}

TEST(Hints, GameOneCycleAndPutAway) {
    Table t;
    StartGame(t.game, 1);
    t.host.Clear();
    // The command works as a switch: one press shows a group, the next puts it away, so each hint
    // takes two presses.
    NextHint(t.game);
    EXPECT_EQ(t.game.state(), GameState::Hint);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 4,10,0 6,12,0"}));
    NextHint(t.game);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 4,10,0 6,12,0", "Marks"}));

    std::vector<int32_t> shown;
    // Each round shows one group and puts it away again. The index is read in between, while the
    // hint is on show.
    for (int i = 0; i < 7; ++i) {
        t.host.Clear();
        NextHint(t.game);
        shown.push_back(t.game.hintIndex());
        if (i == 0) {
            EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 0,7,0 8,10,1"}));
        } else if (i == 1) {
            // A hint marks every free tile of its group, four in this case, and not just one pair.
            EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 2,14,0 6,2,0 8,8,1 8,12,1"}));
        }
        NextHint(t.game);
    }
    // The groups come in rising order, and after 35, the highest with a free pair, the search
    // wraps round to 5, where the first hint began.
    EXPECT_EQ(shown, (std::vector<int32_t>{13, 16, 21, 24, 26, 35, 5}));
}

TEST(Hints, BoardChangeRestartsFromTheLowestGroup) {
    Table t;
    StartGame(t.game, 1);
    NextHint(t.game);
    NextHint(t.game);
    NextHint(t.game);  // group 13 on show
    NextHint(t.game);
    // Taking a pair changes which groups have one, so the search starts over: without that, the
    // next hint would be group 16, not 5.
    t.Click({16, 10, 2});
    t.Click({18, 6, 1});  // removes the group 26 pair
    NextHint(t.game);
    EXPECT_EQ(t.game.hintIndex(), 5);
    NextHint(t.game);
    // An undo changes the board as well; going on from group 5 would show 13 here.
    UndoMove(t.game);
    NextHint(t.game);
    EXPECT_EQ(t.game.hintIndex(), 5);
}

TEST(Hints, NothingToShowChangesNothing) {
    Table t;
    // Both tiles are free but do not match, so no group has a pair to show.
    t.Lay({{{0, 0, 0}, 1}, {{0, 4, 0}, 2}});
    // The second press shows that a search without result does not count as a hint on show, which
    // this press would have to put away.
    for (int press = 0; press < 2; ++press) {
        NextHint(t.game);
        EXPECT_EQ(t.game.state(), GameState::Playing);
        EXPECT_EQ(t.game.hintIndex(), NO_HINT_FOUND);
        EXPECT_TRUE(t.host.calls.empty());
    }
}

TEST(Hints, SwitchedOffHintsStillPutAShownHintAway) {
    Table t;
    StartGame(t.game, 1);
    NextHint(t.game);
    // The rule is switched off while a hint is up. It may stop new hints, but the one on show has
    // to be put away or the game would stay in the hint state.
    t.Rule(&GameRules::hints, false);
    NextHint(t.game);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    t.host.Clear();
    NextHint(t.game);
    EXPECT_EQ(t.game.state(), GameState::Playing);
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(RightButton, MarksMatchingFreeTilesWhileHeld) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    StartGame(t.game, 1);
    t.host.Clear();
    // The marks are the pressed tile and the free tiles that match it, the same four the hint
    // shows for this group.
    OnBoardRightDown(t.game, {2, 14, 0});
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 2,14,0 6,2,0 8,8,1 8,12,1"}));
    EXPECT_TRUE(t.game.rightLineShown());
    OnBoardRightUp(t.game);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 2,14,0 6,2,0 8,8,1 8,12,1", "Marks"}));
    EXPECT_FALSE(t.game.rightLineShown());
}

TEST(RightButton, ALoneTileSetsTheFlagButShowsNoMark) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    t.Lay({{{0, 0, 0}, 1}, {{0, 4, 0}, 2}});
    OnBoardRightDown(t.game, {0, 0, 0});
    EXPECT_TRUE(t.game.rightLineShown());
    // The pressed tile counts itself, so 1 means that it has no match. The line is held all the
    // same, but marks are shown for two tiles or more.
    EXPECT_EQ(t.game.rightLine().count, 1);
    EXPECT_EQ(MarksShown(t.game), "Marks");
}

TEST(RightButton, IgnoredWhenOffNotPlayingOrNotFree) {
    Table t;
    StartGame(t.game, 1);
    OnBoardRightDown(t.game, {2, 14, 0});  // setting off
    EXPECT_FALSE(t.game.rightLineShown());
    t.Rule(&GameRules::rightButtonHints, true);
    OnBoardRightDown(t.game, {2, 8, 0});  // blocked
    EXPECT_FALSE(t.game.rightLineShown());
    // A hint takes the game out of play, so a press that would otherwise mark four tiles is
    // ignored.
    NextHint(t.game);
    OnBoardRightDown(t.game, {2, 14, 0});  // a hint is on show
    EXPECT_FALSE(t.game.rightLineShown());
}

TEST(RightButton, ReleaseAfterAHintWasCalledUpStillTakesTheMarksOff) {
    Table t;
    t.Rule(&GameRules::rightButtonHints, true);
    StartGame(t.game, 1);
    OnBoardRightDown(t.game, {2, 14, 0});
    NextHint(t.game);
    // Both sets of marks are on show together, the hint's pair first and then the four of the held
    // button.
    EXPECT_EQ(MarksShown(t.game), "Marks 4,10,0 6,12,0 2,14,0 6,2,0 8,8,1 8,12,1");
    t.host.Clear();
    // The release is honoured in the hint state too. If it were ignored, the four marks would stay
    // with no button held.
    OnBoardRightUp(t.game);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 4,10,0 6,12,0"}));  // the hint's stay
}

TEST(Shuffle, FullBoardDoes288ExchangesAndMarksTheGameUnfair) {
    Table t;
    StartGame(t.game, 1);
    const Board before = t.game.board();
    const uint32_t drawsBefore = t.game.rng().draws;
    t.host.Clear();
    ShuffleTiles(t.game);
    // 288 exchanges are two for each of the 144 tiles; at six draws or more apiece they need at
    // least 6 * 288 = 1728.
    EXPECT_GE(t.game.rng().draws - drawsBefore, 1728u);
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_TRUE(t.host.Has("BoardChanged"));
    int groups[MATCH_GROUPS] = {};
    ForEachCell([&](int x, int y, int z) {
        EXPECT_EQ(before.at(x, y, z) != 0, t.game.board().at(x, y, z) != 0);  // the heap keeps its shape
        if (t.game.board().at(x, y, z)) ++groups[MatchGroup(t.game.board().at(x, y, z))];
    });
    // Exchanges move kinds about but neither lose nor double any, so each group still has its four
    // tiles.
    for (int g = 1; g < MATCH_GROUPS; ++g) EXPECT_EQ(groups[g], 4);
}

TEST(Shuffle, SelfExchangesStillMakeTheGameUnfair) {
    Table t;
    // Two equal tiles look the same after any exchange. The game is marked unfair for the command,
    // not for a visible change.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_EQ(t.game.board().at(0, 0, 0), 1);
}

TEST(Shuffle, DeadEndStaysOrEndsByWhatTheShuffleLeaves) {
    // Four tiles in one column: only the top one is free, so no shuffle makes a pair.
    Table t;
    t.Load({{{0, 0, 0}, 1}, {{0, 0, 1}, 2}, {{0, 0, 2}, 1}, {{0, 0, 3}, 2}});
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    ShuffleTiles(t.game);
    EXPECT_EQ(t.game.state(), GameState::NoMoves);
    // This call goes with the return to play, so it must be missing while the dead end stands.
    EXPECT_FALSE(t.host.Has("Enable 109"));

    // Two stacks whose free tops differ: the exchanges decide, one way or the
    // other as the generator stands after each deal.
    std::set<bool> outcomes;
    for (uint16_t number = 1; number <= 20; ++number) {
        Table s;
        // Dealing a different number first leaves the generator in a different state, so the same
        // four tiles are exchanged differently in each round.
        StartGame(s.game, number);
        // The free tops are a 3 and a 2. Play goes on if the exchanges leave two 2s or two 3s on
        // top, and stays stuck otherwise.
        s.Load({{{0, 0, 0}, 2}, {{0, 0, 1}, 3}, {{8, 0, 0}, 3}, {{8, 0, 1}, 2}});
        ASSERT_EQ(s.game.state(), GameState::NoMoves);
        ShuffleTiles(s.game);
        const bool playing = s.game.state() == GameState::Playing;
        EXPECT_EQ(playing, s.game.pairsAvailable()) << number;
        EXPECT_EQ(playing, s.host.Has("Enable 109")) << number;
        outcomes.insert(playing);
    }
    // Both results must turn up among the 20 deals, or one branch of the shuffle would have gone
    // unchecked.
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST(Shuffle, RefusedWhileHintShownOrAfterTheGame) {
    for (GameState state : {GameState::Hint, GameState::Fireworks, GameState::GameOver, GameState::Demo}) {
        Table t;
        StartGame(t.game, 1);
        if (state == GameState::Hint) NextHint(t.game);
        if (state == GameState::Demo) ToggleDemo(t.game);
        // Taking the last pair brings the fireworks, and one more click, even beside the tiles,
        // brings the end of the game.
        if (state == GameState::Fireworks || state == GameState::GameOver) {
            t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});
            t.Click({0, 0, 0});
            t.Click({8, 0, 0});
            if (state == GameState::GameOver) t.Click(NO_TILE);
        }
        // Makes sure the setup reached the state meant, since a shuffle refused for another reason
        // would look the same.
        ASSERT_EQ(t.game.state(), state);
        const Board before = t.game.board();
        ShuffleTiles(t.game);
        EXPECT_EQ(t.game.board().cells, before.cells) << int(state);
        EXPECT_FALSE(t.game.unfairGame()) << int(state);
    }
}

TEST(Shuffle, KeepsTheSelectionMarked) {
    Table t;
    StartGame(t.game, 1);
    t.Click({0, 7, 0});
    t.host.Clear();
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.game.hasSelection());
    // The selection is a place and not a kind: the mark stays on 0,7,0 whatever tile the exchanges
    // put there.
    EXPECT_EQ(MarksShown(t.game), "Marks 0,7,0");
    EXPECT_EQ(t.host.calls.back(), "BoardChanged");  // which shows the marks the game has
}
