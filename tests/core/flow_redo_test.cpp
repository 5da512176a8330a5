#include <gtest/gtest.h>

#include <functional>

#include "core/flow.h"
#include "tests/core/recorder.h"

namespace {

constexpr TileIndex A1{0, 0, 0}, A2{8, 0, 0}, B1{0, 4, 0}, B2{8, 4, 0}, C1{0, 8, 0}, C2{8, 8, 0};

// Three pairs side by side, every tile free; A and then B taken, both undone.
void TwoMovesUndone(Table& t) {
    t.Lay({{A1, 1}, {A2, 1}, {B1, 2}, {B2, 2}, {C1, 3}, {C2, 3}});
    t.Click(A1);
    t.Click(A2);
    t.Click(B2);
    t.Click(B1);
    UndoMove(t.game);
    UndoMove(t.game);
    ASSERT_EQ(t.game.tilesLeft(), 6u);
    ASSERT_EQ(t.game.redoCount(), 2u);
    t.host.Clear();
}

// The same three pairs as a saved game holds them.
GameRecord ThreePairs() {
    GameRecord record{.gameNumber = 5, .tilesLeft = 6};
    for (const auto& [t, kind] : {std::pair{A1, 1}, {A2, 1}, {B1, 2}, {B2, 2}, {C1, 3}, {C2, 3}})
        record.board[t] = kind;
    return record;
}

}  // namespace

TEST(Redo, TakesTheUndoneMovesAgainInTheirOrder) {
    Table t;
    TwoMovesUndone(t);
    OnGameCommand(t.game, CMD_REDO);
    EXPECT_EQ(t.game.board()[A1], 0);
    EXPECT_EQ(t.game.board()[A2], 0);
    EXPECT_EQ(t.game.board()[B1], 2);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Sound SND_REMOVE", "TilesChanged 8,0,0 0,0,0", "Marks",
                                                      "Enable 108", "Status 4 0:0:0 0"}));
    t.host.Clear();
    OnGameCommand(t.game, CMD_REDO);
    EXPECT_EQ(t.game.board()[B1], 0);
    EXPECT_EQ(t.game.tilesLeft(), 2u);
    EXPECT_EQ(t.host.calls.front(), "Disable 120");  // nothing more to redo
    EXPECT_EQ(t.game.moveHistory()[1].first, B1);    // kept as the player took it: B1 completed the pair
    t.host.Clear();
    OnGameCommand(t.game, CMD_REDO);
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(t.game.tilesLeft(), 2u);
    // An undo after the redo puts back the pair the redo took.
    UndoMove(t.game);
    EXPECT_EQ(t.game.board()[B1], 2);
    EXPECT_EQ(t.game.board()[A1], 0);
}

// Redo is as fair as undo: it counts no undo and leaves the game fair; a
// redone move into a dead end announces it as the move did.
TEST(Redo, IsFairAndMeetsTheDeadEndTheMoveMet) {
    Table t;
    t.Lay({{A1, 1}, {A2, 1}, {B1, 2}, {B2, 3}});
    t.Click(A1);
    t.Click(A2);
    ASSERT_EQ(t.game.state(), GameState::NoMoves);
    UndoMove(t.game);
    ASSERT_EQ(t.game.state(), GameState::Playing);
    t.host.Clear();
    OnGameCommand(t.game, CMD_REDO);
    EXPECT_EQ(t.game.state(), GameState::NoMoves);
    EXPECT_EQ(t.host.Count("Message Игра окончена"), 1);
    EXPECT_EQ(t.game.undoCount(), 1);
    EXPECT_FALSE(t.game.unfairGame());
}

// Whatever comes after an undo but another undo or a redo leaves the undone
// moves behind for good.
TEST(Redo, ANewMoveAShuffleALoadOrANewGameClearIt) {
    const struct {
        const char* name;
        std::function<void(Table&)> after;
    } cases[] = {
        {"a new move", [](Table& t) { t.Click(C1), t.Click(C2); }},
        {"a shuffle", [](Table& t) { OnGameCommand(t.game, CMD_SHUFFLE); }},
        {"a load", [](Table& t) { TakeUpGame(t.game, ThreePairs()); }},
        {"a new game", [](Table& t) { OnGameCommand(t.game, CMD_NEW_GAME); }},
        {"the demo", [](Table& t) { OnGameCommand(t.game, CMD_DEMO); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        TwoMovesUndone(t);
        c.after(t);
        EXPECT_EQ(t.game.redoCount(), 0u);
        EXPECT_TRUE(t.host.Has("Disable 120"));
        const Board before = t.game.board();
        const uint32_t tilesLeft = t.game.tilesLeft();
        OnGameCommand(t.game, CMD_REDO);
        EXPECT_EQ(t.game.board().cells, before.cells);
        EXPECT_EQ(t.game.tilesLeft(), tilesLeft);
    }
}

TEST(Redo, RefusedWhileAHintIsOnShow) {
    Table t;
    TwoMovesUndone(t);
    OnGameCommand(t.game, CMD_HINT);
    ASSERT_EQ(t.game.state(), GameState::Hint);
    OnGameCommand(t.game, CMD_REDO);
    EXPECT_EQ(t.game.tilesLeft(), 6u);
    EXPECT_EQ(t.game.redoCount(), 2u);
}
