// The main window's events on the headless desktop: every command in every
// game state, what the menu greys, the shortcut keys, the tooltips, the
// timers under a modal box, the fair win, the status bar, the window's size
// and screen, the mouse, the solver's pair and quitting.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/flow.h"
#include "core/solver/solver.h"
#include "display/geometry.h"
#include "shell/bars.h"
#include "shell/board_view.h"
#include "tests/core/game_setup.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

const TileIndex FIRST_PAIR_A{4, 10, 0}, FIRST_PAIR_B{6, 12, 0};  // the first hint pair of game 1
constexpr int32_t IDC_PLAYER_NAME = 134;                         // the winner's dialog's field
constexpr int32_t IDC_HINTS = 123;                               // the setup dialog's box

// A fair win: the message, the winner's name, then the table.
void AnswerFairWin(HeadlessDesktop& desktop, const std::string& name = {}) {
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerDialog({Step::Type(IDC_PLAYER_NAME, name), Step::Press(IDOK)});
    desktop.AnswerDialog({Step::Press(IDOK)});
}

// What one command visibly did, read against a record taken before it.
struct Observed {
    GameState state;
    uint32_t tilesLeft;
    uint16_t gameNumber;
    bool unfair;
    bool solverPairShown;
    bool paused;
    Board board;
    size_t boxes, modalDialogs, fileDialogs, colorDialogs, boardUpdates, quits;
    bool sound;
    std::string tileSet, backgroundFile;
    bool bitmapBackground;
    bool frame;
};

bool SameBoard(const Board& a, const Board& b) { return a.cells == b.cells; }

bool NothingChanged(const Observed& a, const Observed& b) {
    return a.state == b.state && a.tilesLeft == b.tilesLeft && a.gameNumber == b.gameNumber && a.unfair == b.unfair &&
           a.solverPairShown == b.solverPairShown && a.paused == b.paused && SameBoard(a.board, b.board) &&
           a.boxes == b.boxes && a.modalDialogs == b.modalDialogs && a.fileDialogs == b.fileDialogs &&
           a.colorDialogs == b.colorDialogs && a.boardUpdates == b.boardUpdates && a.quits == b.quits &&
           a.sound == b.sound && a.tileSet == b.tileSet && a.backgroundFile == b.backgroundFile &&
           a.bitmapBackground == b.bitmapBackground && a.frame == b.frame;
}

// Whether the command's own effect shows.
bool CarriedOut(CommandId id, const Observed& before, const Observed& after) {
    const bool freshDeal = after.state == GameState::Playing && after.tilesLeft == 144 &&
                           (before.state != GameState::Playing || before.tilesLeft != 144);
    switch (id) {
        case CMD_NEW_GAME: return freshDeal;
        case CMD_REPLAY: return freshDeal && after.gameNumber == before.gameNumber;
        case CMD_CHOOSE_NUMBER:
        case CMD_SCORES:
        case CMD_ABOUT:
        case CMD_SETUP:
        case CMD_RULES: return after.modalDialogs == before.modalDialogs + 1;
        case CMD_DEMO:
            return after.state != before.state && (after.state == GameState::Demo || before.state == GameState::Demo);
        case CMD_EXIT: return before.frame && !after.frame && after.quits == before.quits + 1;
        case CMD_UNDO: return after.tilesLeft == before.tilesLeft + 2 && after.state == GameState::Playing;
        case CMD_REDO: return after.tilesLeft + 2 == before.tilesLeft && !after.unfair;
        case CMD_PAUSE: return after.paused != before.paused && after.state == before.state;
        case CMD_HINT:  // shown, or put away
            return (before.state != GameState::Hint && after.state == GameState::Hint) ||
                   (before.state == GameState::Hint && after.state == GameState::Playing);
        case CMD_SHUFFLE:  // a shuffled deal no longer counts
            return !before.unfair && after.unfair && after.tilesLeft == before.tilesLeft;
        case CMD_SOLVER_HINT:  // the pair, or a box that there is none
            return after.unfair && (after.solverPairShown || after.boxes == before.boxes + 1);
        case CMD_BACK_TO_WINNABLE:  // as far back as the board can be cleared from, which may be here
            return after.unfair && after.tilesLeft >= before.tilesLeft && after.state == GameState::Playing;
        case CMD_DEFAULT_TILESET: return after.tileSet == DEFAULT_PATH && after.boardUpdates > before.boardUpdates;
        case CMD_LOAD_GAME:
        case CMD_SAVE_GAME:
        case CMD_LOAD_TILESET:
        case CMD_BACKGROUND_PICTURE: return after.fileDialogs == before.fileDialogs + 1;
        case CMD_BACKGROUND_COLOR: return after.colorDialogs == before.colorDialogs + 1;
        case CMD_SOUND: return after.sound != before.sound;
        case CMD_DEFAULT_BACKGROUND: return after.backgroundFile == DEFAULT_PATH && after.bitmapBackground;
        default: return false;
    }
}

class MainWindow : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        KeepTimersInStep(shell);
    }
    void ExpectNoFailures() {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        desktop.Seen().failures.clear();
    }

    void Click(TileIndex t) { desktop.Click(FaceCentre(t)); }
    uint32_t BoardPixel(Point p) { return desktop.Board().at(p.x, p.y); }
    void RepaintWholeBoard() {
        const Size size = desktop.BoardSize();
        desktop.UpdateBoard({0, 0, size.cx, size.cy});
    }
    const std::string& StatusText(int part) { return desktop.Window().statusTexts.at(size_t(part)); }

    // A game taken up as after a load: the board drawn anew, the timers as it needs.
    void TakeUp(const GameRecord& record) {
        TakeUpGame(game, record);
        RepaintBoard(shell);
        KeepTimersInStep(shell);
    }
    // Game 1 with its first pair gone, so undo has something to take back.
    void DealAndRemovePair() {
        StartNewGame(game, 1);
        Click(FIRST_PAIR_A);
        Click(FIRST_PAIR_B);
        ASSERT_EQ(game.tilesLeft(), 142u);
    }
    void TakeUpDeadEnd() {
        desktop.AnswerMessageBox(IDOK);
        TakeUp(DeadEndOnePairIn());
    }
    // The last pair of game 1, four minutes in, on the board.
    void TakeUpLastPair() {
        GameRecord lastPair{.gameNumber = 1, .tilesLeft = 2, .clock = {0, 4, 2}};
        lastPair.board.at(0, 0, 0) = 1;
        lastPair.board.at(8, 0, 0) = 1;
        TakeUp(lastPair);
    }

    // Each state reached the way the program reaches it, the boxes on the way answered.
    void EnterState(GameState state) {
        if (state == GameState::Starting) {  // the program never comes back to it: the position is set by hand
            ReturnToStart(game);
            return;
        }
        DealAndRemovePair();
        if (state == GameState::Hint) desktop.ChooseMenu(CMD_HINT);
        if (state == GameState::Demo) desktop.ChooseMenu(CMD_DEMO);
        if (state == GameState::NoMoves) TakeUpDeadEnd();
        if (state == GameState::Fireworks || state == GameState::GameOver) {
            GameRecord lastPair{.gameNumber = 1, .tilesLeft = 2};  // and the win played
            lastPair.board.at(0, 0, 0) = 1;
            lastPair.board.at(8, 0, 0) = 1;
            TakeUp(lastPair);
            Click({0, 0, 0});
            Click({8, 0, 0});
        }
        if (state == GameState::GameOver) {
            AnswerFairWin(desktop);
            desktop.ChooseMenu(CMD_NEW_GAME);  // which only ends the fireworks
        }
        ASSERT_EQ(game.state(), state);
    }
    // After an exit the next case needs a display.
    bool RestartDisplay() {
        if (!InitDisplay(display, BoardLayout(shell), WithProgressBox(shell))) return false;
        FitBoardToWindow(shell);
        PrepareFaces(display);
        return true;
    }
    void LeaveTheDemo() {
        if (game.state() == GameState::Demo) desktop.ChooseMenu(CMD_DEMO);  // so the next deal is not the demo's
    }
    Observed Observe() {
        return {game.state(),
                game.tilesLeft(),
                game.gameNumber(),
                game.unfairGame(),
                game.solverPairShown(),
                game.paused(),
                game.board(),
                desktop.Seen().boxes.size(),
                ModalDialogCaptions().size(),
                desktop.Seen().fileDialogs.size(),
                desktop.Seen().colorDialogs.size(),
                desktop.Seen().updates.size(),
                desktop.Seen().quits.size(),
                settings.Sound,
                settings.TileSet,
                settings.BackgroundFile,
                settings.BitmapBackground,
                display.frame.has_value()};
    }
};

// --- Commands by state ------------------------------------------------------

constexpr std::array<GameState, 7> STATES = {GameState::Starting,  GameState::Playing,  GameState::NoMoves,
                                             GameState::Fireworks, GameState::GameOver, GameState::Hint,
                                             GameState::Demo};

struct CommandRow {
    CommandId id;
    const char* outcomes;  // by STATES: 'D' carried out, '-' nothing at all, 'W' the win message instead
};

const CommandRow COMMAND_TABLE[] = {
    {CMD_NEW_GAME, "DDDWDDD"},
    {CMD_REPLAY, "DDDWDDD"},
    {CMD_CHOOSE_NUMBER, "DDDWDDD"},
    {CMD_LOAD_GAME, "DDDWDD-"},
    {CMD_SAVE_GAME, "DDDWDD-"},
    {CMD_DEMO, "DDDWDDD"},
    {CMD_SCORES, "DDDWDDD"},
    {CMD_EXIT, "DDDWDDD"},
    {CMD_UNDO, "-DDW---"},
    {CMD_REDO, "---W---"},  // no move was undone
    {CMD_PAUSE, "-DDW---"},
    {CMD_HINT, "-D-W-D-"},
    {CMD_SHUFFLE, "-DDW---"},
    {CMD_SOLVER_HINT, "-DDW---"},
    {CMD_BACK_TO_WINNABLE, "-DDW---"},
    {CMD_DEFAULT_TILESET, "DDDWDDD"},
    {CMD_LOAD_TILESET, "DDDWDDD"},
    {CMD_BACKGROUND_COLOR, "DDDWDDD"},
    {CMD_BACKGROUND_PICTURE, "DDDWDDD"},
    {CMD_SETUP, "DDDWDDD"},
    {CMD_ABOUT, "DDDWDDD"},
    {CMD_RULES, "DDDWDDD"},
    {CMD_SOUND, "DDDWDDD"},
    {CMD_DEFAULT_BACKGROUND, "DDDWDDD"},
};

// The box or dialog the command opens, answered with cancel.
void ScriptAnswerFor(HeadlessDesktop& desktop, CommandId id, char outcome, GameState state) {
    if (outcome == 'W') return AnswerFairWin(desktop);
    if (outcome != 'D') return;
    switch (id) {
        case CMD_CHOOSE_NUMBER:
        case CMD_SETUP: desktop.AnswerDialog({Step::Escape()}); break;
        case CMD_SCORES:
        case CMD_RULES:
        case CMD_ABOUT: desktop.AnswerDialog({Step::Press(IDOK)}); break;
        case CMD_SAVE_GAME: desktop.AnswerSaveFile(std::nullopt); break;
        case CMD_LOAD_GAME:
        case CMD_LOAD_TILESET:
        case CMD_BACKGROUND_PICTURE: desktop.AnswerOpenFile(std::nullopt); break;
        case CMD_BACKGROUND_COLOR: desktop.AnswerColor(std::nullopt); break;
        case CMD_SOLVER_HINT:
            if (state == GameState::NoMoves) desktop.AnswerMessageBox(IDOK);  // nothing left to find
            break;
        default: break;
    }
}

class CommandsInState : public MainWindow, public ::testing::WithParamInterface<size_t> {};

// Each command as the desktop hands it over, greyed or not: the program
// itself refuses what the state does not allow.
TEST_P(CommandsInState, EachCommandIsCarriedOutRefusedOrEndsTheFireworks) {
    const size_t column = GetParam();
    const GameState state = STATES[column];
    for (const CommandRow& row : COMMAND_TABLE) {
        SCOPED_TRACE("command " + std::to_string(row.id) + " in state " + std::to_string(int(state)));
        const char outcome = row.outcomes[column];
        settings.TileSet = "elsewhere.tzt";
        settings.BackgroundFile = "elsewhere.jpg";
        settings.BitmapBackground = false;
        EnterState(state);
        const Observed before = Observe();
        ScriptAnswerFor(desktop, row.id, outcome, state);
        events.OnCommand(row.id);
        desktop.RunBackgroundWork();  // as the loop goes on: the solver's answer
        const Observed after = Observe();

        if (outcome == 'D') {
            EXPECT_TRUE(CarriedOut(row.id, before, after));
        }
        if (outcome == '-') {
            EXPECT_TRUE(NothingChanged(before, after));
        }
        if (outcome == 'W') {
            ASSERT_EQ(after.boxes, before.boxes + 1);
            EXPECT_EQ(desktop.Seen().boxes.back().caption, GAME_OVER_CAPTION);
            EXPECT_EQ(after.state, GameState::GameOver);
            EXPECT_FALSE(CarriedOut(row.id, before, after));
            EXPECT_TRUE(after.frame);
        }
        EXPECT_EQ(desktop.AnswersLeft(), 0u);  // the box it should open, and only that
        ExpectNoFailures();

        if (!display.frame) {
            EXPECT_EQ(desktop.Seen().quits.back(), 0);
            ASSERT_TRUE(RestartDisplay());
        }
        LeaveTheDemo();
    }
}

INSTANTIATE_TEST_SUITE_P(States, CommandsInState, ::testing::Range<size_t>(0, STATES.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "State" + std::to_string(int(STATES[info.param]));
                         });

// What the menu and the toolbar offer in each state the player meets.
TEST_F(MainWindow, TheMenuGreysTheHelpThatTheStateRefuses) {
    struct Case {
        GameState state;
        bool undo, hint, shuffle;
    };
    const Case cases[] = {
        {GameState::Playing, true, true, true},      {GameState::NoMoves, true, false, true},
        {GameState::Fireworks, false, false, false}, {GameState::GameOver, false, false, false},
        {GameState::Hint, true, true, true},         {GameState::Demo, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        EnterState(c.state);
        EXPECT_EQ(desktop.CommandEnabled(CMD_UNDO), c.undo);
        EXPECT_EQ(desktop.CommandEnabled(CMD_BACK_TO_WINNABLE), c.undo);
        EXPECT_EQ(IsToolbarButtonEnabled(desktop.Window().toolbar, CMD_UNDO), c.undo);
        EXPECT_EQ(desktop.CommandEnabled(CMD_HINT), c.hint);
        EXPECT_EQ(IsToolbarButtonEnabled(desktop.Window().toolbar, CMD_HINT), c.hint);
        EXPECT_EQ(desktop.CommandEnabled(CMD_SHUFFLE), c.shuffle);
        EXPECT_EQ(FindMenuItem(desktop.Window().menu, CMD_DEMO)->checked, c.state == GameState::Demo);
        LeaveTheDemo();
    }
    StartNewGame(game, 1);  // nothing to take back on a fresh deal
    EXPECT_FALSE(desktop.CommandEnabled(CMD_UNDO));
    EXPECT_FALSE(desktop.CommandEnabled(CMD_BACK_TO_WINNABLE));
    desktop.AnswerDialog({Step::Press(IDC_HINTS), Step::Press(IDOK)});  // hints switched off
    desktop.ChooseMenu(CMD_SETUP);
    EXPECT_FALSE(settings.Hints);
    EXPECT_FALSE(desktop.CommandEnabled(CMD_HINT));
    EXPECT_FALSE(IsToolbarButtonEnabled(desktop.Window().toolbar, CMD_HINT));
    ExpectNoFailures();
}

TEST_F(MainWindow, NewDuringTheFireworksEndsThemAndTheNextNewDeals) {
    EnterState(GameState::Fireworks);
    AnswerFairWin(desktop);
    desktop.ChooseMenu(CMD_NEW_GAME);
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(game.tilesLeft(), 0u);
    desktop.ChooseMenu(CMD_NEW_GAME);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.tilesLeft(), 144u);
    EXPECT_EQ(desktop.Seen().boxes.size(), 1u);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
    EXPECT_EQ(desktop.AnswersLeft(), 0u);
    ExpectNoFailures();
}

// --- Shortcut keys ------------------------------------------------------------

struct KeyCase {
    const char* name;
    BoardKey key;
    CommandId command;
};

const KeyCase KEY_CASES[] = {
    {"?", {0xBF, '?', true}, CMD_HINT},
    {"Ctrl+L", {'L', 'l', false, true}, CMD_LOAD_GAME},
    {"Ctrl+S", {'S', 's', false, true}, CMD_SAVE_GAME},
    {"Backspace", {VK_BACK}, CMD_UNDO},
    {"Shift+Backspace", {VK_BACK, 0, true}, CMD_BACK_TO_WINNABLE},
    {"F1", {VK_F1}, CMD_ABOUT},
    {"F2", {VK_F2}, CMD_NEW_GAME},
    {"Ctrl+F2", {VK_F2, 0, false, true}, CMD_CHOOSE_NUMBER},
    {"Shift+F2", {VK_F2, 0, true}, CMD_REPLAY},
    {"F3", {VK_F3}, CMD_SOLVER_HINT},
    {"Alt+X", {'X', 'x', false, false, true}, CMD_EXIT},
    {"P", {'P', 'p'}, CMD_PAUSE},
    {"Pause", {VK_PAUSE}, CMD_PAUSE},
    {"Ctrl+Y", {'Y', 'y', false, true}, CMD_REDO},
    {"Ctrl+Shift+Z", {'Z', 'Z', true, true}, CMD_REDO},
};

// Each key does what its command does, seen from a game in play.
TEST_F(MainWindow, EveryShortcutKeyOfTheMenuDoesItsCommand) {
    std::vector<CommandId> covered;
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.name);
        settings.TileSet = "elsewhere.tzt";
        EnterState(GameState::Playing);
        if (c.command == CMD_REDO) desktop.ChooseMenu(CMD_UNDO);  // a move to take again
        const Observed before = Observe();
        ScriptAnswerFor(desktop, c.command, 'D', GameState::Playing);
        desktop.Key(c.key);
        EXPECT_TRUE(CarriedOut(c.command, before, Observe()));
        EXPECT_EQ(desktop.AnswersLeft(), 0u);
        ExpectNoFailures();
        if (!display.frame) {
            ASSERT_TRUE(RestartDisplay());
        }
        covered.push_back(c.command);
    }
    for (const Accelerator& entry : desktop.Window().accelerators.entries)  // no key of the menu left out
        EXPECT_NE(std::ranges::find(covered, entry.command), covered.end()) << entry.command;

    // Alt+X during the fireworks shows the win message instead of quitting.
    EnterState(GameState::Fireworks);
    AnswerFairWin(desktop);
    desktop.Key({'X', 'x', false, false, true});
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_TRUE(display.frame.has_value());
    EXPECT_EQ(desktop.Seen().quits.size(), 1u);  // the one Alt+X above

    // A key whose command is greyed does nothing: undo right after a deal.
    StartNewGame(game, 1);
    const Observed dealt = Observe();
    desktop.Key({VK_BACK});
    EXPECT_TRUE(NothingChanged(dealt, Observe()));
    EXPECT_EQ(desktop.AnswersLeft(), 0u);
    ExpectNoFailures();
}

// --- Tooltips -------------------------------------------------------------------

TEST_F(MainWindow, TooltipsFollowTheBoardTheStateAndTheSettings) {
    StartNewGame(game, 1);
    EXPECT_EQ(events.ToolTipFor(CMD_NEW_GAME), "Новая игра");
    EXPECT_EQ(events.ToolTipFor(CMD_REPLAY), "Повторить игру");
    EXPECT_EQ(events.ToolTipFor(CMD_LOAD_GAME), "Загрузить игру");
    EXPECT_EQ(events.ToolTipFor(CMD_SAVE_GAME), "Сохранить игру");
    EXPECT_EQ(events.ToolTipFor(CMD_UNDO), "Возврат невозможен");
    EXPECT_EQ(events.ToolTipFor(CMD_HINT), "Следующая подсказка");
    EXPECT_EQ(events.ToolTipFor(CMD_SOUND), "Выключить звук");
    EXPECT_EQ(events.ToolTipFor(CMD_DEMO), "");  // no button, no text

    Click(FIRST_PAIR_A);
    Click(FIRST_PAIR_B);
    EXPECT_EQ(events.ToolTipFor(CMD_UNDO), "Возврат хода");
    desktop.ClickToolbar(CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    EXPECT_EQ(events.ToolTipFor(CMD_HINT), "Вернуться к игре");
    settings.Hints = false;
    EXPECT_EQ(events.ToolTipFor(CMD_HINT), "Подсказки выключены");
    desktop.ClickToolbar(CMD_SOUND);
    EXPECT_FALSE(settings.Sound);
    EXPECT_FALSE(IsToolbarButtonChecked(desktop.Window().toolbar, CMD_SOUND));
    EXPECT_EQ(events.ToolTipFor(CMD_SOUND), "Включить звук");
    ExpectNoFailures();
}

// --- Timers ---------------------------------------------------------------------

TEST_F(MainWindow, TheClockRunsUnderModalBoxesInPlayAndStandsStillInAHint) {
    DealAndRemovePair();
    std::string shownUnderTheDialog;
    desktop.AnswerDialog(
        {Step::Advance(3000), Step::Call([&] { shownUnderTheDialog = StatusText(1); }), Step::Press(IDOK)});
    desktop.ChooseMenu(CMD_SCORES);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 3}));
    EXPECT_EQ(shownUnderTheDialog, "00:00:03");

    desktop.AnswerDialog({Step::Advance(1000), Step::Advance(1000), Step::Advance(1000), Step::Escape()});
    desktop.ChooseMenu(CMD_SETUP);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 6}));

    const std::filesystem::path junk = userFolder.path() / "junk.tzs";  // refused in a box
    WriteWholeFile(junk, "not a saved game");
    desktop.AnswerOpenFile(junk.string());
    desktop.AnswerMessageBox(IDOK, {Step::Advance(2000)});
    desktop.ChooseMenu(CMD_LOAD_GAME);
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 8}));

    desktop.ChooseMenu(CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    desktop.AnswerDialog({Step::Advance(3000), Step::Press(IDOK)});
    desktop.ChooseMenu(CMD_SCORES);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 8}));
    EXPECT_EQ(StatusText(1), "00:00:08");
    ExpectNoFailures();
}

// A tick that comes late, after the state changed, or of a timer the
// program never started, changes nothing.
TEST_F(MainWindow, TimerTicksByState) {
    struct Case {
        GameState state;
        int32_t timer;
        int32_t secondsAfter;
    };
    const Case cases[] = {
        {GameState::Playing, CLOCK_TIMER, 1},
        {GameState::Demo, CLOCK_TIMER, 1},
        {GameState::Hint, CLOCK_TIMER, 0},
        {GameState::NoMoves, CLOCK_TIMER, 0},
        {GameState::GameOver, CLOCK_TIMER, 0},
        {GameState::Fireworks, CLOCK_TIMER, 0},
        {GameState::Playing, FIREWORKS_TIMER, 0},
        {GameState::Fireworks, FIREWORKS_TIMER, 0},
        {GameState::Playing, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.state)) + " timer " + std::to_string(c.timer));
        EnterState(c.state);
        ASSERT_EQ(game.clock(), GameClock{});
        const bool pairChosen = game.demoPairChosen();
        events.OnTimer(c.timer);
        EXPECT_EQ(game.clock(), (GameClock{0, 0, c.secondsAfter}));
        EXPECT_EQ(game.state(), c.state);
        if (c.state == GameState::Demo) {
            EXPECT_NE(game.demoPairChosen(), pairChosen);  // the demo took its step
        }
        LeaveTheDemo();
        ExpectNoFailures();
    }
}

// Asleep when nothing happens: the clock runs while a game or the demo
// does, the fireworks timer while they are on, and nothing else.
TEST_F(MainWindow, TimersRunOnlyWhileTheGameNeedsThem) {
    const auto expectTimers = [this](bool clock, bool fireworks, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(desktop.TimerRunning(CLOCK_TIMER), clock);
        EXPECT_EQ(desktop.TimerRunning(FIREWORKS_TIMER), fireworks);
    };
    DealAndRemovePair();
    expectTimers(true, false, "playing");
    desktop.Board();
    desktop.Seen().updates.clear();
    desktop.AdvanceTime(1000);
    EXPECT_EQ(StatusText(1), "00:00:01");
    EXPECT_TRUE(desktop.Seen().updates.empty());  // a tick changes the clock's text and no pixel
    desktop.ChooseMenu(CMD_HINT);
    expectTimers(false, false, "a hint on show");
    desktop.ChooseMenu(CMD_HINT);
    expectTimers(true, false, "back to play");
    desktop.ChooseMenu(CMD_DEMO);
    expectTimers(true, false, "the demo");
    desktop.ChooseMenu(CMD_DEMO);

    TakeUpLastPair();
    Click({0, 0, 0});
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::Fireworks);
    expectTimers(false, true, "fireworks");
    AnswerFairWin(desktop, "Маша");
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::GameOver);
    expectTimers(false, false, "game over");
    desktop.ChooseMenu(CMD_NEW_GAME);
    expectTimers(true, false, "a new game");
    ExpectNoFailures();
}

// A fair win, as the player sees it: sparks on the black board with each
// 50-ms tick, then a click, the win message, the name and the table.
TEST_F(MainWindow, AFairWinCelebratesThenTakesTheNameIntoTheTable) {
    TakeUpLastPair();
    Click({0, 0, 0});
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::Fireworks);

    const auto sparks = [&] {
        const Picture& board = desktop.Board();
        return std::ranges::count(board.pixels, 0xC0C0C0u);
    };
    const auto black = [&] { return std::ranges::count(desktop.Board().pixels, 0u); };
    EXPECT_EQ(sparks(), 0);
    EXPECT_EQ(size_t(black()), desktop.Board().pixels.size());  // the board gives way to black
    desktop.AdvanceTime(50);
    EXPECT_GT(sparks(), 0);  // five rockets on their way up
    // A paint between two ticks shows what the last tick showed.
    desktop.AdvanceTime(40 * 50);
    const std::vector<uint32_t> ticked = desktop.Board().pixels;
    RepaintWholeBoard();
    EXPECT_EQ(desktop.Board().pixels, ticked);

    desktop.SetToday({2026, 12, 18});
    AnswerFairWin(desktop, "Маша");
    Click({8, 0, 0});
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(ModalDialogCaptions(), (std::vector<std::string>{"Вы победили!", "Таблица рекордов"}));
    EXPECT_EQ(ScoreName(shell.scores[0]), "Маша");
    EXPECT_EQ(shell.scores[0].minutes, 4);
    EXPECT_EQ(shell.scores[0].day, 18);

    ScoreTable stored;
    Registry again(RegistryFolders{userFolder.path(), machineFolder.path()});
    ASSERT_TRUE(ReadScores(again, stored));
    EXPECT_EQ(stored, shell.scores);  // kept at once, not only at exit

    const std::vector<uint32_t> over = desktop.Board().pixels;
    EXPECT_FALSE(desktop.FireTimer(FIREWORKS_TIMER));
    events.OnTimer(FIREWORKS_TIMER);          // a tick that was already on its way
    EXPECT_EQ(desktop.Board().pixels, over);  // the celebration is over
    ExpectNoFailures();
}

// --- The status bar -------------------------------------------------------------

// Each change of state reaches the three parts at once.
TEST_F(MainWindow, TheStatusBarFollowsTheEndOfAGameAtOnce) {
    const auto expectShown = [this](GameState state, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(game.state(), state);
        const StatusFigures shown = StatusOf(game);
        EXPECT_EQ(StatusText(0), TilesLeftText(shown.tilesLeft));
        EXPECT_EQ(StatusText(1), GameTimeText(shown.clock));
        EXPECT_EQ(StatusText(2), GameNumberText(shown.gameNumber));
    };
    const auto takeUp = [this](std::initializer_list<std::pair<TileIndex, int32_t>> tiles, bool unfair) {
        GameRecord record{1, uint32_t(tiles.size()), {0, 0, 37}, unfair, {}, {}};
        for (const auto& [tile, kind] : tiles) record.board[tile] = kind;
        TakeUp(record);
    };

    // The second pair does not match: taking the first leaves a dead end.
    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}}, false);
    desktop.AnswerMessageBox(IDOK);
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::NoMoves, "dead end");
    EXPECT_EQ(StatusText(0), TilesLeftText(std::nullopt));
    desktop.ChooseMenu(CMD_UNDO);
    expectShown(GameState::Playing, "undo out of the dead end");
    EXPECT_EQ(StatusText(0), TilesLeftText(4));

    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, false);
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::Fireworks, "fireworks");

    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, true);
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerDialog({Step::Press(IDOK)});
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::GameOver, "unfair win");
    EXPECT_EQ(desktop.AnswersLeft(), 0u);
    ExpectNoFailures();
}

TEST_F(MainWindow, TheStatusBarShowsFiguresOnlyInPlayHintAndDemo) {
    for (const GameState state : STATES) {
        if (state == GameState::Starting) continue;  // never on the screen: the first deal comes before it shows
        SCOPED_TRACE(int(state));
        EnterState(state);
        const bool figures = state == GameState::Playing || state == GameState::Hint || state == GameState::Demo;
        const StatusFigures shown = StatusOf(game);
        EXPECT_EQ(StatusText(0), TilesLeftText(shown.tilesLeft));
        EXPECT_EQ(StatusText(1), GameTimeText(shown.clock));
        EXPECT_EQ(StatusText(2), GameNumberText(shown.gameNumber));
        EXPECT_EQ(StatusText(0).find('-') == std::string::npos, figures);
        LeaveTheDemo();
    }
    ExpectNoFailures();
}

// --- The window's size and screen --------------------------------------------------

TEST_F(MainWindow, TheSmallestFrameAndThePlacementKeptAtOnce) {
    // The headless screen's caption and menu bar are 19 px.
    EXPECT_EQ(desktop.Window().minimumSize.cx, 601);
    EXPECT_EQ(desktop.Window().minimumSize.cy, 19 + 6 * 19 + 345);

    desktop.Move({30, 40});
    desktop.Resize({700, 500});
    EXPECT_EQ(settings.PosX, 30);  // saved at once
    EXPECT_EQ(settings.PosY, 40);
    EXPECT_EQ(settings.PosW, 700);
    EXPECT_EQ(settings.PosH, 500);
    EXPECT_EQ(display.geometry.boardWidth, desktop.BoardSize().cx);  // laid out for the new size
    EXPECT_EQ(display.geometry.boardHeight, desktop.BoardSize().cy);
    ExpectNoFailures();
}

TEST_F(MainWindow, ANewScreenLaysTheBoardOutAgainOnAFrameOfTheBoardsSize) {
    StartNewGame(game, 1);
    desktop.Maximise();
    desktop.Board();
    desktop.Seen().updates.clear();
    desktop.SetScreen({1600, 900, {}, 19, 19, 3, kScreenDpi});
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, desktop.BoardSize().cx);  // no pixels the window never shows
    EXPECT_EQ(display.frame->height, desktop.BoardSize().cy);
    EXPECT_EQ(desktop.Window().placement.state, ShowState::Maximised);
    EXPECT_EQ(display.geometry.boardWidth, desktop.BoardSize().cx);  // the maximised window's, on the new screen
    EXPECT_EQ(desktop.BoardSize().cx, 1600 - 8);
    ASSERT_TRUE(display.faces.preparedSheet);
    EXPECT_EQ(display.faces.preparedSheet->width, 6 * (display.geometry.tileWidth + 1));
    EXPECT_FALSE(desktop.Seen().updates.empty());  // and shown anew
    ExpectNoFailures();
}

// --- Mouse ------------------------------------------------------------------------

TEST_F(MainWindow, TheRightButtonsLineGoesWhenItIsReleasedOutsideTheBoard) {
    settings.RightButtonHints = true;
    SetGameRules(game, RulesOf(settings));
    StartNewGame(game, 1);
    const Point face = FaceCentre(FIRST_PAIR_B);
    const uint32_t plain = BoardPixel(face);
    desktop.Press(MouseButton::Right, FaceCentre(FIRST_PAIR_A));
    EXPECT_TRUE(game.rightLineShown());
    EXPECT_NE(BoardPixel(face), plain);  // its partner is marked
    desktop.Release(MouseButton::Right, {-40, -40});
    EXPECT_FALSE(game.rightLineShown());
    EXPECT_EQ(BoardPixel(face), plain);
    ExpectNoFailures();
}

TEST_F(MainWindow, ALeftClickReachesTheTileUnderIt) {
    StartNewGame(game, 1);
    Click(FIRST_PAIR_A);
    ASSERT_TRUE(game.hasSelection());
    EXPECT_EQ(game.selectedTile(), FIRST_PAIR_A);
}

TEST_F(MainWindow, APaintKeepsTheSelectionMarked) {
    StartNewGame(game, 1);
    const Point centre = FaceCentre(FIRST_PAIR_A);
    const uint32_t plain = BoardPixel(centre);
    Click(FIRST_PAIR_A);
    ASSERT_TRUE(game.hasSelection());
    RepaintWholeBoard();
    EXPECT_EQ(BoardPixel(centre), ~plain & 0xFFFFFF);
}

// --- The solver's commands ----------------------------------------------------

TEST_F(MainWindow, TheSolversPairIsMarkedKeptThroughAPaintAndBackIsGreyedWithUndo) {
    StartNewGame(game, 1);
    EXPECT_FALSE(desktop.CommandEnabled(CMD_BACK_TO_WINNABLE));
    EXPECT_TRUE(desktop.CommandEnabled(CMD_SOLVER_HINT));
    DealAndRemovePair();
    EXPECT_TRUE(desktop.CommandEnabled(CMD_BACK_TO_WINNABLE));

    const Point marked = FaceCentre(SolveBoard(game.board()).pairs.at(0).first);
    const uint32_t plain = BoardPixel(marked);
    desktop.Key({VK_F3});
    ASSERT_TRUE(game.solverPairShown());
    const uint32_t shown = BoardPixel(marked);
    EXPECT_EQ(shown, ~plain & 0xFFFFFF);
    RepaintWholeBoard();
    EXPECT_EQ(BoardPixel(marked), shown);
    desktop.ChooseMenu(CMD_SOLVER_HINT);
    EXPECT_EQ(BoardPixel(marked), plain);
    EXPECT_TRUE(game.unfairGame());
    ExpectNoFailures();
}

TEST_F(MainWindow, AtADeadEndTheSolverSaysSoInAnInformationBox) {
    EnterState(GameState::NoMoves);
    const size_t before = desktop.Seen().boxes.size();
    desktop.AnswerMessageBox(IDOK);
    desktop.ChooseMenu(CMD_SOLVER_HINT);
    ASSERT_EQ(desktop.Seen().boxes.size(), before + 1);
    const auto& box = desktop.Seen().boxes.back();
    EXPECT_EQ(box.text, "Из этой позиции раскладку уже не пройти.");
    EXPECT_EQ(box.caption, "Velmora Tanzuri");
    EXPECT_EQ(box.flags, uint32_t(MB_OK | MB_ICONINFORMATION));
    ExpectNoFailures();
}

// --- Quitting ---------------------------------------------------------------------

TEST_F(MainWindow, ExitEndsTheLoopAndLetsTheDisplayGo) {
    StartNewGame(game, 1);
    desktop.Then([&] { desktop.ChooseMenu(CMD_EXIT); });
    EXPECT_EQ(desktop.Run(), 0);
    EXPECT_FALSE(display.frame.has_value());
    EXPECT_TRUE(desktop.Window().shown);  // until the program ends
    ExpectNoFailures();
}

TEST_F(MainWindow, TheCloseBoxEndsTheProgramAtOnceEvenDuringTheFireworks) {
    EnterState(GameState::Fireworks);
    desktop.Then([&] { desktop.PressCloseBox(); });
    EXPECT_EQ(desktop.Run(), 0);
    EXPECT_FALSE(display.frame.has_value());
    EXPECT_TRUE(desktop.Seen().boxes.empty());
    ExpectNoFailures();
}

}  // namespace
