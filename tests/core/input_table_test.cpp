// Every input in every game state, as one table.
#include <gtest/gtest.h>

#include <functional>

#include "core/flow.h"
#include "tests/core/recorder.h"

namespace {

// The hand-made positions get a number that replays.
const GameRecord REPLAYABLE{.gameNumber = 77};

// Each state reached the way a player reaches it.
void Reach(Table& t, GameState state) {
    // Set before any deal, and StartGame has to leave it on, or the right button would show no
    // marks in play.
    t.Rule(&GameRules::rightButtonHints, true);
    switch (state) {
        case GameState::Playing:
        case GameState::Hint:
            StartGame(t.game, 1);
            // Takes one pair of deal 1, leaving 142 tiles, so that undo has a move to take back.
            // The hint expected below also depends on this deal and this pair.
            t.Click({4, 10, 0});
            t.Click({6, 12, 0});
            if (state == GameState::Hint) NextHint(t.game);
            break;
        case GameState::NoMoves:
            // Taking the 1s leaves a 2 and a 3, a dead end that still has a move to undo. The
            // record's number lets the replay row compare numbers.
            t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}}, REPLAYABLE);
            t.Click({0, 0, 0});
            t.Click({8, 0, 0});
            break;
        case GameState::Fireworks:
        case GameState::GameOver:
            t.Lay({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, REPLAYABLE);
            t.Click({0, 0, 0});
            t.Click({8, 0, 0});
            // Both states come from the same win; one more click ends the fireworks and leads to
            // GameOver.
            if (state == GameState::GameOver) t.Click(NO_TILE);
            break;
        case GameState::Demo:
            StartGame(t.game, 1);
            ToggleDemo(t.game);
            break;
        case GameState::Starting: break;  // a fresh table is in it already
    }
    ASSERT_EQ(t.game.state(), state);
    // The checks must see only the calls of the input under test, not those made on the way here.
    t.host.Clear();
}

// A free tile in each of the positions above.
TileIndex FreeTile(const Table& t) {
    // The dead end has nothing at the first place but a free 2 at the second. Where neither place
    // serves, the scan below decides.
    for (TileIndex c : {TileIndex{2, 14, 0}, TileIndex{0, 4, 0}})
        if (t.game.board()[c] && IsTileFree(t.game.board(), c)) return c;
    // Relies on a default TileIndex being equal to NO_TILE. On an emptied board it stays so, and
    // the click then lands on no tile.
    TileIndex found;
    ForEachCell([&](int x, int y, int z) {
        // The scan visits the cells to its end, so the test against NO_TILE is what keeps the
        // first hit.
        if (found == NO_TILE && t.game.board().at(x, y, z) && IsTileFree(t.game.board(), {x, y, z})) found = {x, y, z};
    });
    return found;
}

// The order must match the names in Name, which uses the value as an index.
enum Input { LEFT, RIGHT, TIMER1, TIMER2, OTHER_COMMAND, UNDO, HINT, SHUFFLE, NEW, REPLAY, DEMO };

const char* Name(Input i) {
    const char* names[] = {"left", "right",   "timer1", "timer2", "other command", "undo",
                           "hint", "shuffle", "new",    "replay", "demo"};
    return names[i];
}

// What the game held just before the input. The board is a copy, so the input cannot change it
// too.
struct Before {
    Board board;
    uint32_t tilesLeft;
    GameClock clock;
    uint16_t number;
};

// Sends one input by the same entry points for every state. Clicks go to a free tile where there
// is one, so an ignored click is due to the state and not to a blocked tile.
void Apply(Table& t, Input input) {
    switch (input) {
        case LEFT: t.Click(FreeTile(t)); break;
        case RIGHT: OnBoardRightDown(t.game, FreeTile(t)); break;
        case TIMER1: OnGameTimer(t.game, CLOCK_TIMER); break;
        case TIMER2: OnGameTimer(t.game, FIREWORKS_TIMER); break;
        case OTHER_COMMAND: {
            // Read before the command is sent, because the command itself ends the fireworks and
            // changes the state.
            const bool fireworks = t.game.state() == GameState::Fireworks;
            EXPECT_EQ(OnGameCommand(t.game, CMD_SCORES), fireworks);  // else the shell's to carry out
            break;
        }
        case UNDO: OnGameCommand(t.game, CMD_UNDO); break;
        case HINT: OnGameCommand(t.game, CMD_HINT); break;
        case SHUFFLE: OnGameCommand(t.game, CMD_SHUFFLE); break;
        case NEW: OnGameCommand(t.game, CMD_NEW_GAME); break;
        case REPLAY: OnGameCommand(t.game, CMD_REPLAY); break;
        case DEMO: OnGameCommand(t.game, CMD_DEMO); break;
    }
}

using Check = std::function<void(const Table&, const Before&)>;

// Nothing at all happened: no call outward and the game unchanged.
const Check Ignored = [](const Table& t, const Before& b) {
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(t.game.board().cells, b.board.cells);
    EXPECT_EQ(t.game.tilesLeft(), b.tilesLeft);
    EXPECT_EQ(t.game.clock(), b.clock);
    // Bites only outside play: in those states the right button must not leave its marks shown.
    EXPECT_FALSE(t.game.rightLineShown() && t.game.state() != GameState::Playing);
};

// Ending the fireworks is all the input does. With 0 tiles left, a new game or a replay has not
// been dealt as well.
const Check WinMessage = [](const Table& t, const Before&) {
    ASSERT_EQ(t.host.messages.size(), 1u);
    // A search from position 0 backwards can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(t.host.messages[0].rfind("Игра окончена|Игра окончена - вы победили!", 0), 0u);
    EXPECT_EQ(t.game.tilesLeft(), 0u);
};

// One frame asked of the host, and nothing else.
const Check FireworksFrame = [](const Table& t, const Before& b) {
    EXPECT_EQ(t.host.calls, std::vector<std::string>{"FireworksTick"});
    EXPECT_EQ(t.game.board().cells, b.board.cells);
};
const Check Selected = [](const Table& t, const Before&) { EXPECT_TRUE(t.game.hasSelection()); };
const Check RightMarks = [](const Table& t, const Before&) { EXPECT_TRUE(t.game.rightLineShown()); };
// The states checked with this start from a zero clock, so one tick gives 0:00:01.
const Check Ticked = [](const Table& t, const Before&) { EXPECT_EQ(t.game.clock(), (GameClock{0, 0, 1})); };
// In the demo one tick does two things: it moves the clock and chooses a pair, whose two tiles are
// marked in a single call.
const Check TickedAndDemoMarked = [](const Table& t, const Before&) {
    EXPECT_EQ(t.game.clock(), (GameClock{0, 0, 1}));
    EXPECT_TRUE(t.game.demoPairChosen());
    EXPECT_EQ(t.host.Only("Marks"), (std::vector<std::string>{MarksShown(t.game)}));
    EXPECT_EQ(MarksOf(t.game).count, 2u);
};
// Reach has taken one pair, so undoing it brings back 2 tiles, from 142 to 144 in play, and counts
// the first undo.
const Check Undone = [](const Table& t, const Before& b) {
    EXPECT_EQ(t.game.tilesLeft(), b.tilesLeft + 2);
    EXPECT_EQ(t.game.undoCount(), 1);
};
// These places belong to deal 1 with the pair from Reach gone; another deal or pair there changes
// them.
const Check HintShown = [](const Table& t, const Before&) {
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks 0,7,0 8,10,1"}));
};
// Looks like an ignored input from outside, but the search did run and left its mark in hintIndex.
const Check FoundNothing = [](const Table& t, const Before& b) {
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(t.game.hintIndex(), NO_HINT_FOUND);
    EXPECT_EQ(t.game.board().cells, b.board.cells);
};
// A Marks call without places clears the tiles marked by the hint.
const Check HintPutAway = [](const Table& t, const Before&) {
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"Marks"}));
};
// Shuffling moves the tiles but takes none away, and it makes the game unfair for good or ill of
// its result.
const Check Shuffled = [](const Table& t, const Before& b) {
    EXPECT_TRUE(t.game.unfairGame());
    EXPECT_EQ(t.game.tilesLeft(), b.tilesLeft);
    EXPECT_TRUE(t.host.Has("BoardChanged"));
};
const Check NewDeal = [](const Table& t, const Before&) {
    EXPECT_EQ(t.game.tilesLeft(), 144u);
    EXPECT_TRUE(t.host.Has("Sound SND_DRAGON"));
    EXPECT_EQ(t.host.calls.back(), "BoardChanged");
};
// A new deal that keeps the number: 1 when reached from play, 77 from the hand-made positions.
const Check SameDeal = [](const Table& t, const Before& b) {
    NewDeal(t, b);
    EXPECT_EQ(t.game.gameNumber(), b.number);
};
// The demo deals a full board whatever was left before, even none, and does so without the sound
// of a new game.
const Check DemoStarted = [](const Table& t, const Before&) {
    EXPECT_TRUE(t.host.Has("Check 105"));
    EXPECT_EQ(t.game.tilesLeft(), 144u);
    EXPECT_FALSE(t.host.Has("Sound SND_DRAGON"));
};
const Check DemoLeft = [](const Table& t, const Before& b) {
    NewDeal(t, b);
    EXPECT_TRUE(t.host.Has("Uncheck 105"));
};

// One row of the table: the input given in state from must lead to state to, and check then looks
// at the details.
struct Cell {
    Input input;
    GameState from;
    GameState to;
    Check check;
};

constexpr GameState P = GameState::Playing, N = GameState::NoMoves, F = GameState::Fireworks, O = GameState::GameOver,
                    H = GameState::Hint, D = GameState::Demo;

// Eleven inputs by six states, 66 rows; Starting has none. Only listed rows are run, so a new
// input or state needs its rows added by hand. During the fireworks the left button and every
// command listed end in the win message, while the right button and the clock do nothing.
const Cell CELLS[] = {
    {LEFT, P, P, Selected},         {LEFT, N, N, Ignored},          {LEFT, F, O, WinMessage},
    {LEFT, O, O, Ignored},          {LEFT, H, H, Ignored},          {LEFT, D, D, Ignored},

    {RIGHT, P, P, RightMarks},      {RIGHT, N, N, Ignored},         {RIGHT, F, F, Ignored},
    {RIGHT, O, O, Ignored},         {RIGHT, H, H, Ignored},         {RIGHT, D, D, Ignored},

    {TIMER1, P, P, Ticked},         {TIMER1, N, N, Ignored},        {TIMER1, F, F, Ignored},
    {TIMER1, O, O, Ignored},        {TIMER1, H, H, Ignored},        {TIMER1, D, D, TickedAndDemoMarked},

    {TIMER2, P, P, Ignored},        {TIMER2, N, N, Ignored},        {TIMER2, F, F, FireworksFrame},
    {TIMER2, O, O, Ignored},        {TIMER2, H, H, Ignored},        {TIMER2, D, D, Ignored},

    {OTHER_COMMAND, P, P, Ignored}, {OTHER_COMMAND, N, N, Ignored}, {OTHER_COMMAND, F, O, WinMessage},
    {OTHER_COMMAND, O, O, Ignored}, {OTHER_COMMAND, H, H, Ignored}, {OTHER_COMMAND, D, D, Ignored},

    {UNDO, P, P, Undone},           {UNDO, N, P, Undone},           {UNDO, F, O, WinMessage},
    {UNDO, O, O, Ignored},          {UNDO, H, H, Ignored},          {UNDO, D, D, Ignored},

    {HINT, P, H, HintShown},        {HINT, N, N, FoundNothing},     {HINT, F, O, WinMessage},
    {HINT, O, O, FoundNothing},     {HINT, H, P, HintPutAway},      {HINT, D, D, Ignored},

    {SHUFFLE, P, P, Shuffled},      {SHUFFLE, N, N, Shuffled},      {SHUFFLE, F, O, WinMessage},
    {SHUFFLE, O, O, Ignored},       {SHUFFLE, H, H, Ignored},       {SHUFFLE, D, D, Ignored},

    {NEW, P, P, NewDeal},           {NEW, N, P, NewDeal},           {NEW, F, O, WinMessage},
    {NEW, O, P, NewDeal},           {NEW, H, P, NewDeal},           {NEW, D, P, DemoLeft},

    {REPLAY, P, P, SameDeal},       {REPLAY, N, P, SameDeal},       {REPLAY, F, O, WinMessage},
    {REPLAY, O, P, SameDeal},       {REPLAY, H, P, SameDeal},       {REPLAY, D, P, DemoLeft},

    {DEMO, P, D, DemoStarted},      {DEMO, N, D, DemoStarted},      {DEMO, F, O, WinMessage},
    {DEMO, O, D, DemoStarted},      {DEMO, H, D, DemoStarted},      {DEMO, D, P, DemoLeft},
};

}  // namespace

TEST(InputByState, EveryCell) {
    for (const Cell& cell : CELLS) {
        // Names the row in each failure, since all rows share the same lines of code.
        SCOPED_TRACE(std::string(Name(cell.input)) + " in state " + std::to_string(int(cell.from)));
        Table t;
        Reach(t, cell.from);
        // A failed ASSERT in Reach returns from Reach alone. Without this the input would be
        // applied in the wrong state.
        if (testing::Test::HasFatalFailure()) return;
        // Taken after Reach and before Apply, so a check compares across this one input.
        const Before before{t.game.board(), t.game.tilesLeft(), t.game.clock(), t.game.gameNumber()};
        Apply(t, cell.input);
        EXPECT_EQ(t.game.state(), cell.to);
        cell.check(t, before);
    }
}

// The status bar shows the figures in play, during a hint and in the demo,
// and dashes in every other state.
TEST(InputByState, StatusFiguresOrDashes) {
    const struct {
        GameState state;
        bool figures;
    } cases[] = {{P, true}, {H, true}, {D, true}, {N, false}, {F, false}, {O, false}, {GameState::Starting, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        Table t;
        Reach(t, c.state);
        const StatusFigures shown = StatusOf(t.game);
        if (c.figures) {
            // The number of pairs is counted afresh from the match lines.
            EXPECT_EQ(shown, (StatusFigures{t.game.tilesLeft(), t.game.clock(), t.game.gameNumber(),
                                            CountFreePairs(t.game.matchLines())}));
        } else {
            // Figures left at their defaults stand for the dashes.
            EXPECT_EQ(shown, StatusFigures{});
        }
    }
}

// A pause is for a game the player could go on with: in play or at a dead
// end. Elsewhere the command changes nothing.
TEST(InputByState, PauseOnlyInPlayOrAtADeadEnd) {
    for (const GameState state : {P, N, H, F, O, D, GameState::Starting}) {
        SCOPED_TRACE(int(state));
        Table t;
        Reach(t, state);
        OnGameCommand(t.game, CMD_PAUSE);
        const bool pauses = state == P || state == N;
        EXPECT_EQ(t.game.paused(), pauses);
        EXPECT_EQ(t.host.Has("Check 119"), pauses);
        EXPECT_EQ(t.game.state(), state == F ? O : state);  // a command ends the fireworks, as any does
        // Reach lets no clock tick pass in play or at a dead end, so after the pause this tick
        // must leave the clock at zero. The other states are not checked, as the demo's clock runs
        // on.
        OnGameTimer(t.game, CLOCK_TIMER);
        if (pauses) {
            EXPECT_EQ(t.game.clock(), GameClock{});
        }
    }
}
