/*
 * Checks the game's rules at two levels: whether a tile is free and whether two kinds match are
 * asked directly of a board, while clicks, undo, shuffle and the move history run through a Table.
 * There a click sets the answer of the next hit test and calls the game core, which logs its
 * requests on the recorder. A test then compares that log and the game's fields with what the step
 * should leave behind. Clear the log just before the step under test, since exact comparisons
 * would otherwise include the calls of earlier clicks.
 */
#include <gtest/gtest.h>

#include "core/flow.h"
#include "tests/core/recorder.h"

namespace {

// Gives the free tiles as text in scan order, so that a failed comparison prints positions.
// Callers that list them in another order must sort both sides.
std::vector<std::string> FreeTiles(const Board& board) {
    std::vector<std::string> out;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) && IsTileFree(board, {x, y, z})) out.push_back(Pos({x, y, z}));
    });
    return out;
}

// Takes the first two free tiles in scan order, as a cheating player could.
void RemoveAnyFreePair(Table& t) {
    // Both positions are gathered before the first click, because removing a pair changes which
    // tiles are free. The two need not match, so callers turn Cheat on first.
    std::vector<TileIndex> free;
    ForEachCell([&](int x, int y, int z) {
        if (t.game.board.at(x, y, z) && IsTileFree(t.game.board, {x, y, z})) free.push_back({x, y, z});
    });
    // Stops here before free[1] is read when fewer than two tiles are free. ASSERT macros need a
    // function returning void, as this one does.
    ASSERT_GE(free.size(), 2u);
    t.Click(free[0]);
    t.Click(free[1]);
}

}  // namespace

// The expected positions add up as 3 single tiles, 3 loops of 4, 6 rows of 2 on layer 1 and 4 rows
// of 2 on layer 2: 3 + 12 + 12 + 8 = 35.
TEST(IsTileFree, FullTurtleHas35FreeTiles) {
    Table t;
    StartGame(t.game, 1);
    std::vector<std::string> expected = {"13,7,4", "0,7,0", "28,7,0"};
    for (int y : {0, 14}) expected.insert(expected.end(), {Pos({2, y, 0}), Pos({24, y, 0})});
    for (int y : {2, 12}) expected.insert(expected.end(), {Pos({6, y, 0}), Pos({20, y, 0})});
    for (int y : {4, 10}) expected.insert(expected.end(), {Pos({4, y, 0}), Pos({22, y, 0})});
    for (int y = 2; y <= 12; y += 2) expected.insert(expected.end(), {Pos({8, y, 1}), Pos({18, y, 1})});
    for (int y = 4; y <= 10; y += 2) expected.insert(expected.end(), {Pos({10, y, 2}), Pos({16, y, 2})});
    std::vector<std::string> free = FreeTiles(t.game.board);
    // Sorting strings gives text order, not board order; that does no harm as long as both lists
    // get the same sort.
    std::sort(free.begin(), free.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(free, expected);
}

// The end pieces sit at y = 7, half a tile off the rows at 6 and 8, so one piece blocks two
// neighbours. Cells are emptied directly on the board, without a click, so tilesLeft and the
// history do not follow.
TEST(IsTileFree, EndPiecesOpenTheirNeighbours) {
    Table t;
    StartGame(t.game, 1);
    Board& b = t.game.board;
    EXPECT_FALSE(IsTileFree(b, {2, 6, 0}));
    EXPECT_FALSE(IsTileFree(b, {2, 8, 0}));
    b.at(0, 7, 0) = CELL_EMPTY;
    EXPECT_TRUE(IsTileFree(b, {2, 6, 0}));
    EXPECT_TRUE(IsTileFree(b, {2, 8, 0}));

    EXPECT_FALSE(IsTileFree(b, {26, 7, 0}));  // (24,6,0) and (24,8,0) left, (28,7,0) right
    b.at(28, 7, 0) = CELL_EMPTY;
    // One open side is enough: the two tiles on the left are still there.
    EXPECT_TRUE(IsTileFree(b, {26, 7, 0}));
}

TEST(IsTileFree, OnlyTheNextLayerUpCovers) {
    Board b;
    b.at(10, 6, 0) = 1;
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    // A tile one layer up covers when it is at most 1 away in x and y: by a corner in either
    // direction, or squarely on top. Each is taken off again so that the next is tested alone.
    for (TileIndex above : {TileIndex{11, 7, 1}, TileIndex{9, 5, 1}, TileIndex{10, 6, 1}}) {
        b[above] = 2;
        EXPECT_FALSE(IsTileFree(b, {10, 6, 0})) << Pos(above);
        b[above] = 0;
    }
    b.at(10, 6, 2) = 2;  // two layers up: not examined
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    b.at(12, 6, 1) = 2;  // a quarter away on the next layer is beside, not above
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    EXPECT_FALSE(IsTileFree(b, {11, 6, 0}));  // empty cell
}

TEST(TilesMatch, GroupsDecide) {
    // The pairs sit on the edges of the groups: 35 to 38 match among themselves, and so do 39 to
    // 42, but 38 and 39 do not. Kinds below 35 match just their own kind, so 34 and 35 differ.
    const struct {
        int32_t a, b;
        bool match;
    } cases[] = {{36, 38, true},  {39, 42, true}, {38, 39, false}, {1, 1, true},   {1, 2, false},
                 {34, 35, false}, {35, 35, true}, {40, 41, true},  {42, 36, false}};
    for (auto c : cases) EXPECT_EQ(TilesMatch(c.a, c.b), c.match) << c.a << "," << c.b;
}

TEST(LeftClick, SelectDeselectAndMismatch) {
    Table t;
    // Gaps of 4 in x leave all three tiles free, so the outcome of a click depends on the kinds
    // alone.
    t.Lay({{{0, 0, 0}, 1}, {{4, 0, 0}, 2}, {{8, 0, 0}, 1}});
    t.Click({0, 0, 0});
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"HitTest 0,0", "Sound SND_SELECT", "MarkTile 0,0,0"}));
    EXPECT_TRUE(t.game.hasSelection);

    t.host.Clear();
    t.Click({0, 0, 0});
    // Marking and unmarking are the same host call, so deselecting shows up as a second MarkTile
    // on the same tile.
    EXPECT_EQ(t.host.Only("MarkTile"), (std::vector<std::string>{"MarkTile 0,0,0"}));
    EXPECT_TRUE(t.host.Has("Sound SND_SELECT"));
    EXPECT_FALSE(t.game.hasSelection);
    EXPECT_EQ(t.game.selectedTile, NO_TILE);

    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({4, 0, 0});  // free, not matching
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"HitTest 0,0", "MarkTile 0,0,0", "Sound SND_CLOSED"}));
    EXPECT_FALSE(t.game.hasSelection);
    EXPECT_EQ(t.game.tilesLeft, 3u);
}

TEST(LeftClick, BlockedEmptyOrOutsideIsIgnored) {
    Table t;
    // The tile at x = 2 matches both neighbours, so nothing but being boxed in keeps it from
    // pairing with the selection. The one at x = 10 is covered from layer 1.
    t.Lay({{{0, 0, 0}, 1}, {{2, 0, 0}, 1}, {{4, 0, 0}, 1}, {{10, 0, 0}, 2}, {{10, 0, 1}, 3}});
    for (bool withSelection : {false, true}) {
        if (withSelection) t.Click({0, 0, 0});
        t.host.Clear();
        for (TileIndex target :
             {TileIndex{2, 0, 0}, TileIndex{10, 0, 0}, TileIndex{20, 0, 0}, NO_TILE, TileIndex{30, 0, 0}}) {
            t.Click(target);
        }
        // Every logged call is a hit test: no sound, no mark, and a selection made earlier
        // survives the stray click.
        EXPECT_EQ(t.host.Only("HitTest").size(), t.host.calls.size());
        EXPECT_EQ(t.game.hasSelection, withSelection);
    }
}

TEST(LeftClick, RemovingAPairRunsEveryStep) {
    Table t;
    // The second pair, of kind 5, keeps the game going after the first is gone and leaves
    // pairsAvailable true.
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}});
    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({8, 0, 0});
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"HitTest 0,0", "Sound SND_REMOVE", "PaintFrame",
                                                      "RefreshTiles 8,0,0 0,0,0", "Enable 108", "TilesLeft 2"}));
    EXPECT_EQ(t.game.board.at(0, 0, 0), CELL_EMPTY);
    EXPECT_EQ(t.game.board.at(8, 0, 0), CELL_EMPTY);
    EXPECT_FALSE(t.game.hasSelection);
    EXPECT_TRUE(t.game.pairsAvailable);
    // A move is stored at tilesLeft / 2 counted after the removal: 4 tiles less 2 leaves 2, so
    // slot 1. Its first tile is the one clicked last, its second the earlier selection.
    const tzMove& m = t.game.moveHistory[1];
    EXPECT_EQ(m.first, (TileIndex{8, 0, 0}));
    EXPECT_EQ(m.second, (TileIndex{0, 0, 0}));
    EXPECT_EQ(m.firstKind, 1);
    EXPECT_EQ(m.secondKind, 1);
}

TEST(LeftClick, RemovalWhileRightButtonHeldTakesItsMarksOffFirst) {
    Table t;
    t.settings.RightButtonHints = 1;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 5}, {{8, 4, 0}, 5}});
    t.host.hit = {0, 4, 0};
    OnBoardRightDown(t.game, 3, 4);
    t.Click({0, 0, 0});
    t.host.Clear();
    t.Click({8, 0, 0});
    // The group was marked on right down and the log cleared since, so this MarkGroup is the
    // second one, which takes the marks off. Releasing the button afterwards then has nothing left
    // to unmark.
    EXPECT_EQ(t.host.Only("MarkGroup"), (std::vector<std::string>{"MarkGroup 0,4,0 8,4,0"}));
    EXPECT_FALSE(t.game.rightLineShown);
    t.host.Clear();
    OnBoardRightUp(t.game);
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(Undo, CheatPairComesBackAsItWas) {
    Table t;
    StartGame(t.game, 1);
    t.settings.Cheat = 1;
    // The kinds are read before the clicks empty the cells. They must differ, or the test could
    // not tell whether undo gives each tile its own kind back.
    const int32_t a = t.game.board.at(0, 7, 0), b = t.game.board.at(2, 0, 0);
    ASSERT_NE(a, b);
    t.Click({0, 7, 0});
    t.Click({2, 0, 0});
    ASSERT_EQ(t.game.tilesLeft, 142u);
    EXPECT_EQ(t.game.moveHistory[71].first, (TileIndex{2, 0, 0}));
    t.host.Clear();
    UndoMove(t.game);
    EXPECT_EQ(t.game.board.at(0, 7, 0), a);
    EXPECT_EQ(t.game.board.at(2, 0, 0), b);
    EXPECT_EQ(t.game.undoCount, 1);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Disable 108", "Sound SND_CLOSED", "ShowBoard", "TilesLeft 144",
                                                      "Time 0:0:0"}));
}

TEST(Undo, WholeGameBackToTheDealAndNoFurther) {
    Table t;
    StartGame(t.game, 3);
    const Board deal = t.game.board;
    t.settings.Cheat = 1;
    while (t.game.tilesLeft > 0) RemoveAnyFreePair(t);
    EXPECT_EQ(t.game.state, GS_FIREWORKS);  // cheating alone does not make a game unfair
    // Slot 0 holds the pair that emptied the board, as 0 / 2 = 0.
    const tzMove last = t.game.moveHistory[0];
    EXPECT_NE(deal[last.first], CELL_EMPTY);
    EXPECT_EQ(deal[last.first], last.firstKind);

    t.game.state = GS_PLAYING;  // as if the win had not been reached yet
    for (int i = 0; i < 72; ++i) UndoMove(t.game);
    EXPECT_EQ(t.game.board.cells, deal.cells);
    EXPECT_EQ(t.game.undoCount, 72);
    // After 72 undos all 144 tiles are back, so one more must change nothing and call nothing on
    // the host.
    t.host.Clear();
    UndoMove(t.game);
    EXPECT_EQ(t.game.undoCount, 72);
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(Undo, AfterShuffleRestoresRecordedKindsOnly) {
    Table t;
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});  // a group 5 pair
    ShuffleTiles(t.game);
    const Board shuffled = t.game.board;
    UndoMove(t.game);
    EXPECT_EQ(t.game.board.at(4, 10, 0), 5);
    EXPECT_EQ(t.game.board.at(6, 12, 0), 5);
    ForEachCell([&](int x, int y, int z) {
        // The two cells of the removed pair are empty in the shuffled board and are skipped here;
        // the other 142 must keep their shuffled kinds.
        if (shuffled.at(x, y, z)) {
            EXPECT_EQ(t.game.board.at(x, y, z), shuffled.at(x, y, z));
        }
    });
}

TEST(Undo, SelectionIsMarkedAgainOrDroppedWhenBoxedIn) {
    Table t;
    const TileIndex s{6, 0, 0};
    // The tile s is boxed in by the 3s at x = 4 and 8. They go first and the 6s second, because
    // undo runs backwards: the harmless pair returns first, the blocking one after it.
    t.Lay({{s, 2},
           {{20, 0, 0}, 2},
           {{4, 0, 0}, 3},
           {{8, 0, 0}, 3},
           {{0, 8, 0}, 6},
           {{8, 8, 0}, 6},
           {{0, 4, 0}, 5},
           {{8, 4, 0}, 5}});
    ASSERT_FALSE(IsTileFree(t.game.board, s));
    t.Click({4, 0, 0});
    t.Click({8, 0, 0});
    t.Click({0, 8, 0});
    t.Click({8, 8, 0});
    t.Click(s);
    ASSERT_TRUE(t.game.hasSelection);
    t.host.Clear();
    UndoMove(t.game);  // the pair at y = 8 comes back; the selection stays free
    EXPECT_TRUE(t.game.hasSelection);
    EXPECT_EQ(t.host.Only("MarkTile"), (std::vector<std::string>{"MarkTile 6,0,0"}));

    t.host.Clear();
    UndoMove(t.game);  // its neighbours on both sides come back
    EXPECT_FALSE(t.game.hasSelection);
    EXPECT_TRUE(t.host.Only("MarkTile").empty());
}

// A deal has 144 tiles, so the first pair leaves 142 and goes to slot 71, the next leaves 140 and
// goes to slot 70. NO_TILE marks a slot not yet written.
TEST(History, SlotsFillDownwardFrom71) {
    Table t;
    StartGame(t.game, 5);
    t.settings.Cheat = 1;
    RemoveAnyFreePair(t);
    EXPECT_NE(t.game.moveHistory[71].first, NO_TILE);
    EXPECT_EQ(t.game.moveHistory[70].first, NO_TILE);
    RemoveAnyFreePair(t);
    EXPECT_NE(t.game.moveHistory[70].first, NO_TILE);
    EXPECT_EQ(t.game.tilesLeft, 140u);
}

TEST(Undo, NothingBeforeTheFirstDeal) {
    Table t;  // state 0, no history written yet
    UndoMove(t.game);
    ShuffleTiles(t.game);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(t.game.tilesLeft, 0u);
}

// With 2 tiles left undo looks at slot 2 / 2 = 1. It must reject a slot that names no tile before
// touching the board, the count or undoCount.
TEST(Undo, AHistorySlotOutsideTheBoardIsNotReplayed) {
    Table t;
    t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}});
    t.game.tilesLeft = 2;  // slot 1 was never written: it names no tile
    const Board before = t.game.board;
    UndoMove(t.game);
    EXPECT_EQ(t.game.board.cells, before.cells);
    EXPECT_EQ(t.game.tilesLeft, 2u);
    EXPECT_EQ(t.game.undoCount, 0);
}
