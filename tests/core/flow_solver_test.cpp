// The solver's help in play: the first pair of a clearing, the box when none
// is left, and going back to a position that can still be cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>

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

// What a search left alone must not change.
struct Seen {
    std::array<int32_t, BOARD_CELLS> cells;
    uint32_t tilesLeft;
    GameState state;
    bool unfair;
    bool solverPairShown;
    bool hasSelection;
    int32_t undoCount;
    friend bool operator==(const Seen&, const Seen&) = default;
};
Seen Look(const Game& g) {
    return {g.board().cells,     g.tilesLeft(),    g.state(),    g.unfairGame(),
            g.solverPairShown(), g.hasSelection(), g.undoCount()};
}

// The calls that followed the answer's arrival.
std::vector<std::string> AfterAnswer(const Recorder& host) {
    const auto answered = std::find_if(host.calls.begin(), host.calls.end(),
                                       [](const std::string& c) { return c.rfind("Answered", 0) == 0; });
    return answered == host.calls.end() ? std::vector<std::string>{"no answer"}
                                        : std::vector<std::string>(answered + 1, host.calls.end());
}

}  // namespace

TEST(SolverSearch, TheGameWaitsUnchangedWithACopyOfItsPositionUntilTheAnswer) {
    Table t;
    LayTrap(t);
    t.Click({16, 0, 0});  // a selection, which the question leaves alone
    t.host.Clear();
    const Seen before = Look(t.game);
    OnGameCommand(t.game, CMD_SOLVER_HINT);
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"SolverJob 1"}));
    EXPECT_TRUE(t.game.solverThinking());
    EXPECT_EQ(Look(t.game), before);
    ASSERT_EQ(t.host.jobs.size(), 1u);
    const SolverJob& job = t.host.jobs[0];
    EXPECT_EQ(job.question, SolverQuestion::FirstPair);
    EXPECT_EQ(job.board.cells, t.game.board().cells);
    EXPECT_EQ(job.tilesLeft, t.game.tilesLeft());

    ClockTick(t.game);  // time goes on meanwhile
    t.AnswerSolver();
    EXPECT_FALSE(t.game.solverThinking());
    EXPECT_TRUE(t.game.solverPairShown());
    EXPECT_TRUE(t.game.unfairGame());

    // The way back asks with the moves that may be taken back.
    OnGameCommand(t.game, CMD_BACK_TO_WINNABLE);
    ASSERT_EQ(t.host.jobs.size(), 1u);
    EXPECT_EQ(t.host.jobs[0].id, 2u);
    EXPECT_EQ(t.host.jobs[0].question, SolverQuestion::MovesBack);
}

// Each input the player can make while the solver thinks stops it, and the
// answer that comes after is dropped, also when the board is the same.
TEST(SolverSearch, AnyMoveCommandOrNewGameStopsItAndItsAnswerIsDropped) {
    GameRecord trapOnceMore;
    {
        Table t;
        LayTrap(t);
        trapOnceMore = {.tilesLeft = t.game.tilesLeft(), .board = t.game.board()};
    }
    struct Case {
        const char* name;
        std::function<void(Table&)> input;
    };
    const Case cases[] = {
        {"a click on a free tile",
         [](Table& t) {
             t.Click({16, 0, 0});
         }},
        {"a click beside the tiles", [](Table& t) { t.Click(NO_TILE); }},
        {"a pair taken",
         [](Table& t) {
             t.Click({16, 0, 0}), t.Click({24, 0, 0});
         }},
        {"undo", [](Table& t) { OnGameCommand(t.game, CMD_UNDO); }},
        {"hint", [](Table& t) { OnGameCommand(t.game, CMD_HINT); }},
        {"shuffle", [](Table& t) { OnGameCommand(t.game, CMD_SHUFFLE); }},
        {"new game", [](Table& t) { OnGameCommand(t.game, CMD_NEW_GAME); }},
        {"replay", [](Table& t) { OnGameCommand(t.game, CMD_REPLAY); }},
        {"demo", [](Table& t) { OnGameCommand(t.game, CMD_DEMO); }},
        {"a command the shell carries out", [](Table& t) { EXPECT_FALSE(OnGameCommand(t.game, CMD_SAVE_GAME)); }},
        {"a chosen game", [](Table& t) { StartNewGame(t.game, 5); }},
        {"the same position loaded", [&](Table& t) { TakeUpGame(t.game, trapOnceMore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.Rule(&GameRules::hints, true);
        LayTrap(t);
        OnGameCommand(t.game, CMD_SOLVER_HINT);
        t.host.Clear();
        c.input(t);
        EXPECT_TRUE(t.host.Has("CancelSolverJob"));
        EXPECT_FALSE(t.game.solverThinking());
        const Seen before = Look(t.game);
        t.AnswerSolver();
        EXPECT_EQ(AfterAnswer(t.host), std::vector<std::string>{});
        EXPECT_EQ(Look(t.game), before);
    }
}

TEST(SolverSearch, AnOlderAnswerIsDroppedWhileTheNextQuestionWaits) {
    Table t;
    LayTrap(t);
    OnGameCommand(t.game, CMD_SOLVER_HINT);
    t.Click({16, 0, 0});
    OnGameCommand(t.game, CMD_SOLVER_HINT);
    ASSERT_EQ(t.host.jobs.size(), 2u);
    t.host.Clear();
    const Seen before = Look(t.game);
    OnSolverAnswer(t.game, AnswerSolverJob(t.host.jobs[0]));
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(Look(t.game), before);
    EXPECT_TRUE(t.game.solverThinking());
    OnSolverAnswer(t.game, AnswerSolverJob(t.host.jobs[1]));
    EXPECT_TRUE(t.game.solverPairShown());
    EXPECT_FALSE(t.game.solverThinking());
}

TEST(SolverSearch, AskingEitherQuestionWhileItThinksOnlyStopsIt) {
    for (const CommandId first : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) {
        for (const CommandId again : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(again));
            Table t;
            LayTrap(t);
            const Seen before = Look(t.game);
            OnGameCommand(t.game, first);
            t.host.Clear();
            OnGameCommand(t.game, again);
            EXPECT_EQ(t.host.calls, (std::vector<std::string>{"CancelSolverJob"}));
            EXPECT_EQ(t.host.jobs.size(), 1u);  // the first one's only
            t.AnswerSolver();
            EXPECT_EQ(AfterAnswer(t.host), std::vector<std::string>{});
            EXPECT_EQ(Look(t.game), before);
        }
    }
}

// A worker told to stop by the host itself answers `cancelled`: the game,
// fair until then, stays as it was for either question.
TEST(SolverSearch, AnAnswerCancelledOnTheWayLeavesTheGameAsItWas) {
    for (const CommandId id : {CMD_SOLVER_HINT, CMD_BACK_TO_WINNABLE}) {
        SCOPED_TRACE(id);
        Table t;
        LayTrap(t);
        for (TileIndex tile : {TileIndex{16, 0, 0}, {24, 0, 0}, {0, 8, 0}, {8, 8, 0}}) t.Click(tile);
        ASSERT_EQ(t.game.state(), GameState::NoMoves);  // where either would act
        const Seen before = Look(t.game);
        ASSERT_FALSE(before.unfair);
        OnGameCommand(t.game, id);
        t.host.Clear();
        const std::atomic<bool> stopped{true};
        OnSolverAnswer(t.game, AnswerSolverJob(t.host.jobs.at(0), &stopped));
        EXPECT_TRUE(t.host.calls.empty());
        EXPECT_EQ(Look(t.game), before);
        EXPECT_FALSE(t.game.solverThinking());
    }
}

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
