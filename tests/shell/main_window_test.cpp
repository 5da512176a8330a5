// The main window's handler on the headless backend: every command in every
// game state, the shortcut keys, the tooltips, the timers under a modal box,
// the status bar after a paint, the tracking limits, the capture and quitting.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/flow.h"
#include "display/geometry.h"
#include "display/painter.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/main_window.h"
#include "shell/shell_host.h"
#include "tests/core/game_setup.h"
#include "tests/shell/headless_shell.h"

namespace {

const TileIndex FIRST_PAIR_A{4, 10, 0}, FIRST_PAIR_B{6, 12, 0};  // the first hint pair of game 1

class HeadlessBackendMainWindow : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        main = OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) {
                if (m == WM_COMMAND) commandsReceived.push_back(LOWORD(wp));
                return MainWindowProc(shell, w, m, wp, lp);
            },
            WS_OVERLAPPEDWINDOW);
        ASSERT_NE(main, nullptr);
        PrepareFaces(display);
    }

    LRESULT Send(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ui.SendMessage(main, message, wParam, lParam);
    }
    void Command(uint16_t id) { Send(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    void Click(TileIndex t) {
        ui.OnUserMouse(main, WM_LBUTTONDOWN, FaceCentre(t), MK_LBUTTON);
        Pump();
    }
    // Dispatches what the user's input posted; a quit is kept in quitCode.
    void Pump() {
        Msg msg;
        while (ui.PeekMessage(msg)) {
            if (msg.message == WM_QUIT) {
                quitCode = int32_t(msg.wParam);
                return;
            }
            ui.DispatchMessage(msg);
        }
    }

    // Game 1 with its first pair gone, so undo has something to take back.
    void DealAndRemovePair() {
        StartGame(game, 1);
        ShowWholeBoard(shell);
        Click(FIRST_PAIR_A);
        Click(FIRST_PAIR_B);
        ASSERT_EQ(game.tilesLeft(), 142u);
    }

    // Each state reached the way the program reaches it, the boxes on the way answered.
    void EnterState(GameState state) {
        if (state == GameState::Starting) {  // the program never comes back to it: the position is set by hand
            ReturnToStart(game);
            return;
        }
        DealAndRemovePair();
        if (state == GameState::Hint) Command(CMD_HINT);
        if (state == GameState::Demo) Command(CMD_DEMO);
        if (state == GameState::NoMoves) {  // two stacks whose free tops differ, after a pair went from beside them
            GameRecord stuck{.gameNumber = 1, .tilesLeft = 4};
            stuck.board.at(0, 0, 0) = 1;
            stuck.board.at(0, 0, 1) = 2;
            stuck.board.at(8, 0, 0) = 2;
            stuck.board.at(8, 0, 1) = 1;
            stuck.moveHistory[stuck.tilesLeft / 2] = tzMove{{16, 0, 0}, {24, 0, 0}, 3, 3};
            backend.AnswerMessageBox(IDOK);
            TakeUpGame(game, stuck);
            ShowWholeBoard(shell);
        }
        if (state == GameState::Fireworks || state == GameState::GameOver)
            TakeUpGame(game, {.gameNumber = 1});  // a cleared board
        if (state == GameState::GameOver) {       // the message, the winner's name and the table
            backend.AnswerMessageBox(IDOK);
            backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
            backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
            OnGameCommand(game, CMD_NEW_GAME);  // which only ends the fireworks
        }
        ASSERT_EQ(game.state(), state);
    }

    const std::string& StatusText(int part) { return shell.statusBar->statusBar()->parts[size_t(part)].text; }

    Window* main = nullptr;
    std::vector<uint16_t> commandsReceived;
    std::optional<int32_t> quitCode;
};

// --- Commands by state ------------------------------------------------------

// What one command visibly did, read against a record taken before it.
struct Observed {
    GameState state;
    uint32_t tilesLeft;
    uint16_t gameNumber;
    bool unfair;
    Board board;
    size_t messageBoxes, dialogs, fileDialogs, colorDialogs, cursors;
    int32_t sound;
    std::string backgroundFile;
    int32_t bitmapBackground;
    bool frame;
};

Observed Observe(const Game& game, const HeadlessBackend& backend, const Settings& settings, const Display& display) {
    return {game.state(),
            game.tilesLeft(),
            game.gameNumber(),
            game.unfairGame(),
            game.board(),
            backend.MessageBoxes().size(),
            backend.DialogsShown().size(),
            backend.FileDialogs().size(),
            backend.ColorDialogs().size(),
            backend.CursorsShown().size(),
            settings.Sound,
            settings.BackgroundFile,
            settings.BitmapBackground,
            display.frame.has_value()};
}

bool SameBoard(const Board& a, const Board& b) { return a.cells == b.cells; }

bool NothingChanged(const Observed& a, const Observed& b) {
    return a.state == b.state && a.tilesLeft == b.tilesLeft && a.gameNumber == b.gameNumber && a.unfair == b.unfair &&
           SameBoard(a.board, b.board) && a.messageBoxes == b.messageBoxes && a.dialogs == b.dialogs &&
           a.fileDialogs == b.fileDialogs && a.colorDialogs == b.colorDialogs && a.cursors == b.cursors &&
           a.sound == b.sound && a.backgroundFile == b.backgroundFile && a.bitmapBackground == b.bitmapBackground &&
           a.frame == b.frame;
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
        case CMD_SETUP: return after.dialogs == before.dialogs + 1;
        case CMD_DEMO:
            return after.state != before.state && (after.state == GameState::Demo || before.state == GameState::Demo);
        case CMD_EXIT: return before.frame && !after.frame;
        case CMD_UNDO: return after.tilesLeft == before.tilesLeft + 2 && after.state == GameState::Playing;
        case CMD_HINT:  // shown, or put away
            return (before.state != GameState::Hint && after.state == GameState::Hint) ||
                   (before.state == GameState::Hint && after.state == GameState::Playing);
        case CMD_SHUFFLE:
            return !before.unfair && after.unfair &&
                   after.tilesLeft == before.tilesLeft;                   // a shuffled deal no longer counts
        case CMD_DEFAULT_TILESET: return after.cursors > before.cursors;  // the hourglass over the load
        case CMD_LOAD_GAME:
        case CMD_SAVE_GAME:
        case CMD_LOAD_TILESET:
        case CMD_BACKGROUND_PICTURE: return after.fileDialogs == before.fileDialogs + 1;
        case CMD_BACKGROUND_COLOR: return after.colorDialogs == before.colorDialogs + 1;
        case CMD_SOUND: return after.sound == 1 - before.sound;
        case CMD_DEFAULT_BACKGROUND: return after.backgroundFile == DEFAULT_PATH && after.bitmapBackground == 1;
        default: return false;
    }
}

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
    {CMD_HINT, "-D-W-D-"},
    {CMD_SHUFFLE, "-DDW---"},
    {CMD_DEFAULT_TILESET, "DDDWDDD"},
    {CMD_LOAD_TILESET, "DDDWDDD"},
    {CMD_BACKGROUND_COLOR, "DDDWDDD"},
    {CMD_BACKGROUND_PICTURE, "DDDWDDD"},
    {CMD_SETUP, "DDDWDDD"},
    {CMD_ABOUT, "DDDWDDD"},
    {CMD_SOUND, "DDDWDDD"},
    {CMD_DEFAULT_BACKGROUND, "DDDWDDD"},
};

// A fair win: the message, the winner's name, then the table.
void AnswerFairWin(HeadlessBackend& backend) {
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
}

// The box or dialog the command opens, answered with cancel.
void ScriptAnswerFor(HeadlessBackend& backend, CommandId id, char outcome) {
    if (outcome == 'W') return AnswerFairWin(backend);
    if (outcome != 'D') return;
    switch (id) {
        case CMD_CHOOSE_NUMBER:
        case CMD_SETUP: backend.AnswerDialog({ScriptStep::PressEscape()}); break;
        case CMD_SCORES:
        case CMD_ABOUT: backend.AnswerDialog({ScriptStep::PressButton(IDOK)}); break;
        case CMD_SAVE_GAME: backend.QueueAnswer({ScriptedAnswer::Kind::SaveFile, {}, IDOK, std::nullopt, {}}); break;
        case CMD_LOAD_GAME:
        case CMD_LOAD_TILESET:
        case CMD_BACKGROUND_PICTURE:
            backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});
            break;
        case CMD_BACKGROUND_COLOR:
            backend.QueueAnswer({ScriptedAnswer::Kind::Color, {}, IDOK, {}, std::nullopt});
            break;
        default: break;
    }
}

class CommandsInState : public HeadlessBackendMainWindow, public ::testing::WithParamInterface<size_t> {};

TEST_P(CommandsInState, EachCommandIsCarriedOutRefusedOrEndsTheFireworks) {
    const size_t column = GetParam();
    const GameState state = STATES[column];
    for (const CommandRow& row : COMMAND_TABLE) {
        SCOPED_TRACE("command " + std::to_string(row.id) + " in state " + std::to_string(int(state)));
        const char outcome = row.outcomes[column];
        settings.BackgroundFile = "elsewhere.jpg";
        settings.BitmapBackground = 0;
        EnterState(state);
        const Observed before = Observe(game, backend, settings, display);
        ScriptAnswerFor(backend, row.id, outcome);
        Command(row.id);
        const Observed after = Observe(game, backend, settings, display);

        if (outcome == 'D') {
            EXPECT_TRUE(CarriedOut(row.id, before, after));
        }
        if (outcome == '-') {
            EXPECT_TRUE(NothingChanged(before, after));
        }
        if (outcome == 'W') {
            ASSERT_EQ(after.messageBoxes, before.messageBoxes + 1);
            EXPECT_EQ(backend.MessageBoxes().back().request.caption, GAME_OVER_CAPTION);
            EXPECT_EQ(after.state, GameState::GameOver);
            EXPECT_FALSE(CarriedOut(row.id, before, after));
            EXPECT_TRUE(after.frame);
        }
        EXPECT_EQ(backend.AnswersLeft(), 0u);  // the box it should open, and only that
        EXPECT_TRUE(backend.Failures().empty());

        if (!display.frame) {  // after exit: the quit is queued, and the next case needs a display
            quitCode.reset();
            Pump();
            EXPECT_EQ(quitCode, 0);
            ASSERT_TRUE(InitDisplay(display, ScreenOf(shell), BoardLayout(shell), WithProgressBox(shell)));
            FitBoardToWindow(shell);
            PrepareFaces(display);
        }
        if (game.state() == GameState::Demo) Command(CMD_DEMO);  // so the next deal is not the demo's
    }
}

INSTANTIATE_TEST_SUITE_P(States, CommandsInState, ::testing::Range<size_t>(0, STATES.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "State" + std::to_string(int(STATES[info.param]));
                         });

TEST_F(HeadlessBackendMainWindow, NewDuringTheFireworksEndsThemAndTheNextNewDeals) {
    EnterState(GameState::Fireworks);
    backend.AnswerMessageBox(IDOK);
    Command(CMD_NEW_GAME);
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(game.tilesLeft(), 0u);
    Command(CMD_NEW_GAME);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.tilesLeft(), 144u);
    EXPECT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
}

// --- Shortcut keys ------------------------------------------------------------

struct KeyCase {
    const char* name;
    uint32_t message;
    WPARAM key;
    KeyModifiers modifiers;
    CommandId command;
};

TEST_F(HeadlessBackendMainWindow, EveryShortcutKeyOfTheMenuSendsItsCommand) {
    const auto table = LoadAcceleratorTemplate(program, "MENU_MAIN");
    ASSERT_TRUE(table.value);
    const KeyCase cases[] = {
        {"?", WM_CHAR, '?', {}, CMD_HINT},
        {"Ctrl+L", WM_KEYDOWN, 'L', {false, true, false}, CMD_LOAD_GAME},
        {"Ctrl+S", WM_KEYDOWN, 'S', {false, true, false}, CMD_SAVE_GAME},
        {"Backspace", WM_KEYDOWN, VK_BACK, {}, CMD_UNDO},
        {"F1", WM_KEYDOWN, VK_F1, {}, CMD_ABOUT},
        {"F2", WM_KEYDOWN, VK_F2, {}, CMD_NEW_GAME},
        {"Ctrl+F2", WM_KEYDOWN, VK_F2, {false, true, false}, CMD_CHOOSE_NUMBER},
        {"Shift+F2", WM_KEYDOWN, VK_F2, {true, false, false}, CMD_REPLAY},
        {"Alt+X", WM_SYSKEYDOWN, 'X', {false, false, true}, CMD_EXIT},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undo and hint stay enabled, so that every key makes its command; set by
        // hand, as real fireworks disable them.
        DealAndRemovePair();
        SetGameState(game, GameState::Fireworks);
        AnswerFairWin(backend);
        commandsReceived.clear();
        Msg msg{main, c.message, c.key, 0, 0, c.modifiers};
        EXPECT_TRUE(ui.TranslateAccelerator(main, *table.value, msg));
        EXPECT_EQ(commandsReceived, std::vector<uint16_t>{c.command});
        EXPECT_EQ(game.state(), GameState::GameOver);
        EXPECT_TRUE(display.frame.has_value());  // Alt+X too shows the win message instead of quitting
    }
    EXPECT_EQ(backend.AnswersLeft(), 0u);
    EXPECT_TRUE(backend.Failures().empty());

    // A key whose menu item is grayed never reaches the window: undo right after a deal.
    StartGame(game, 1);
    commandsReceived.clear();
    ui.TranslateAccelerator(main, *table.value, Msg{main, WM_KEYDOWN, VK_BACK, 0, 0, {}});
    EXPECT_TRUE(commandsReceived.empty());
}

// --- Tooltips -------------------------------------------------------------------

TEST_F(HeadlessBackendMainWindow, TooltipsFollowTheBoardTheStateAndTheSettings) {
    StartGame(game, 1);
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_NEW_GAME), "Новая игра");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_REPLAY), "Повторить игру");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_LOAD_GAME), "Загрузить игру");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_SAVE_GAME), "Сохранить игру");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_UNDO), "Возврат невозможен");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_HINT), "Следующая подсказка");
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_SOUND), "Выключить звук");

    ShowWholeBoard(shell);
    Click(FIRST_PAIR_A);
    Click(FIRST_PAIR_B);
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_UNDO), "Возврат хода");
    Command(CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_HINT), "Вернуться к игре");
    settings.Hints = 0;
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_HINT), "Подсказки выключены");
    ui.OnUserToolbarClick(shell.toolBar, CMD_SOUND);
    Pump();
    EXPECT_EQ(settings.Sound, 0);
    EXPECT_EQ(ui.ToolTipText(shell.toolBar, CMD_SOUND), "Включить звук");
}

TEST_F(HeadlessBackendMainWindow, TheTooltipRecordIsFilledOnlyForItsOwnRequest) {
    const auto ask = [&](uintptr_t id, int32_t code) {
        NMTTDISPINFOA request;
        request.hdr = {shell.toolBar, id, code};
        EXPECT_EQ(Send(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&request)), 0);
        return request.lpszText ? std::string(request.lpszText) : std::string("<none>");
    };
    EXPECT_EQ(ask(CMD_NEW_GAME, TTN_NEEDTEXTA), "Новая игра");
    EXPECT_EQ(ask(CMD_DEMO, TTN_NEEDTEXTA), "<none>");                // no button, no text
    EXPECT_EQ(ask(CMD_NEW_GAME + 0x10000, TTN_NEEDTEXTA), "<none>");  // not cut down to a known id
    EXPECT_EQ(ask(CMD_NEW_GAME, TTN_NEEDTEXTA + 1), "<none>");        // another notification
    EXPECT_EQ(Send(WM_NOTIFY, 0, 0), 0);                              // no record at all
}

// --- Timers ---------------------------------------------------------------------

TEST_F(HeadlessBackendMainWindow, TheClockRunsUnderAModalBoxInPlayAndStandsStillInAHint) {
    DealAndRemovePair();
    ASSERT_EQ(ui.SetTimer(main, CLOCK_TIMER, 1000), uintptr_t(CLOCK_TIMER));
    const std::vector<ScriptStep> threeSeconds = {ScriptStep::AdvanceClock(1000), ScriptStep::AdvanceClock(1000),
                                                  ScriptStep::AdvanceClock(1000)};
    backend.AnswerMessageBox(IDOK, threeSeconds);
    ui.MessageBox(main, "Пауза", "Velmora Tanzuri", MB_OK);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 3}));
    EXPECT_EQ(StatusText(1), "00:00:03");

    std::vector<ScriptStep> setup = threeSeconds;
    setup.push_back(ScriptStep::PressEscape());
    backend.AnswerDialog(setup);
    Command(CMD_SETUP);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 6}));

    Command(CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    backend.AnswerMessageBox(IDOK, threeSeconds);
    ui.MessageBox(main, "Пауза", "Velmora Tanzuri", MB_OK);
    EXPECT_EQ(game.clock(), (GameClock{0, 0, 6}));
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(HeadlessBackendMainWindow, TimerTicksByState) {
    struct Case {
        GameState state;
        uintptr_t timer;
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
        {GameState::Playing, uintptr_t(CLOCK_TIMER) + (uintptr_t(1) << 32), 0},  // no truncation to timer 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.state)) + " timer " + std::to_string(c.timer));
        EnterState(c.state);
        ASSERT_EQ(game.clock(), GameClock{});
        const bool pairChosen = game.demoPairChosen();
        Send(WM_TIMER, c.timer, 0);
        EXPECT_EQ(game.clock(), (GameClock{0, 0, c.secondsAfter}));
        EXPECT_EQ(game.state(), c.state);
        if (c.state == GameState::Demo) {
            EXPECT_NE(game.demoPairChosen(), pairChosen);  // the demo took its step
        }
        if (game.state() == GameState::Demo) Command(CMD_DEMO);
    }
    EXPECT_TRUE(backend.Failures().empty());
}

// Asleep when nothing happens: the clock runs while a game or the demo
// does, the fireworks timer while they are on, and nothing else.
TEST_F(HeadlessBackendMainWindow, TimersRunOnlyWhileTheGameNeedsThem) {
    const auto expectTimers = [this](bool clock, bool fireworks, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ui.HasTimer(main, CLOCK_TIMER), clock);
        EXPECT_EQ(ui.HasTimer(main, FIREWORKS_TIMER), fireworks);
    };
    DealAndRemovePair();
    expectTimers(true, false, "playing");
    backend.SurfaceChanges().clear();
    Send(WM_TIMER, CLOCK_TIMER, 0);
    EXPECT_EQ(StatusText(1), "00:00:01");
    EXPECT_TRUE(backend.SurfaceChanges().empty());  // a tick changes the clock's text and no pixel
    Command(CMD_HINT);
    expectTimers(false, false, "a hint on show");
    Command(CMD_HINT);
    expectTimers(true, false, "back to play");
    Command(CMD_DEMO);
    expectTimers(true, false, "the demo");
    Command(CMD_DEMO);

    GameRecord lastPair{.gameNumber = 1, .tilesLeft = 2, .clock = {0, 4, 2}};
    lastPair.board.at(0, 0, 0) = 1;
    lastPair.board.at(8, 0, 0) = 1;
    TakeUpGame(game, lastPair);
    Click({0, 0, 0});
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::Fireworks);
    expectTimers(false, true, "fireworks");
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::TypeText(134, "Маша"), ScriptStep::PressButton(IDOK)});
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::GameOver);
    expectTimers(false, false, "game over");
    Command(CMD_NEW_GAME);
    expectTimers(true, false, "a new game");
    EXPECT_TRUE(backend.Failures().empty());
}

// A fair win, as the player sees it: sparks on the black board area with each
// 50-ms tick, then a click, the win message, the name and the table.
TEST_F(HeadlessBackendMainWindow, AFairWinCelebratesThenTakesTheNameIntoTheTable) {
    GameRecord lastPair{.gameNumber = 1, .tilesLeft = 2, .clock = {0, 4, 2}};
    lastPair.board.at(0, 0, 0) = 1;
    lastPair.board.at(8, 0, 0) = 1;
    TakeUpGame(game, lastPair);
    ShowWholeBoard(shell);
    Click({0, 0, 0});
    Click({8, 0, 0});
    ASSERT_EQ(game.state(), GameState::Fireworks);

    const BoardGeometry& g = display.geometry;
    const auto sparks = [&] {
        int lit = 0;
        for (int32_t y = 0; y < main->ClientHeight(); ++y)
            for (int32_t x = 0; x < main->ClientWidth(); ++x) {
                if (main->surface.at(x, y) != 0xC0C0C0) continue;
                EXPECT_TRUE(y >= g.originY && y <= g.originY + g.boardHeight && x <= g.boardWidth);
                ++lit;
            }
        return lit;
    };
    EXPECT_EQ(sparks(), 0);
    Send(WM_TIMER, FIREWORKS_TIMER, 0);
    EXPECT_GT(sparks(), 0);  // five rockets on their way up
    // A paint between two ticks shows what the last tick showed.
    for (int tick = 0; tick < 40; ++tick) Send(WM_TIMER, FIREWORKS_TIMER, 0);
    const Picture ticked = main->surface;
    ui.InvalidateRect(main, nullptr, true);
    ui.UpdateWindow(main);
    EXPECT_EQ(main->surface.pixels, ticked.pixels);

    backend.SetToday({2026, 12, 18});
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::TypeText(134, "Маша"), ScriptStep::PressButton(IDOK)});
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    Click({8, 0, 0});
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(backend.DialogsShown(), (std::vector<std::string>{"Вы победили!", "Таблица рекордов"}));
    EXPECT_EQ(ScoreName(shell.scores[0]), "Маша");
    EXPECT_EQ(shell.scores[0].minutes, 4);
    EXPECT_EQ(shell.scores[0].day, 18);

    ScoreTable stored;
    Registry again(RegistryFolders{userFolder.path(), machineFolder.path()});
    ASSERT_TRUE(ReadScores(again, stored));
    EXPECT_EQ(stored, shell.scores);  // kept at once, not only at exit

    const Picture before = main->surface;
    Send(WM_TIMER, FIREWORKS_TIMER, 0);
    EXPECT_EQ(main->surface.pixels, before.pixels);  // the celebration is over
    EXPECT_TRUE(backend.Failures().empty());
}

// --- The status bar at the end of a game ----------------------------------------

// Each change of state reaches the three parts at once, with no paint between.
TEST_F(HeadlessBackendMainWindow, TheStatusBarFollowsTheEndOfAGameAtOnce) {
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
        TakeUpGame(game, record);
        ShowWholeBoard(shell);
    };

    // The second pair does not match: taking the first leaves a dead end.
    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}, {{0, 4, 0}, 2}, {{8, 4, 0}, 3}}, false);
    backend.AnswerMessageBox(IDOK);
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::NoMoves, "dead end");
    Command(CMD_UNDO);
    expectShown(GameState::Playing, "undo out of the dead end");

    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, false);
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::Fireworks, "fireworks");

    takeUp({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, true);
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    Click({0, 0, 0});
    Click({8, 0, 0});
    expectShown(GameState::GameOver, "unfair win");
    EXPECT_EQ(backend.AnswersLeft(), 0u);
    EXPECT_TRUE(backend.Failures().empty());
}

// --- Painting, placement and tracking ---------------------------------------------

TEST_F(HeadlessBackendMainWindow, APaintRewritesTheStatusBarWithValuesOnlyInPlayHintAndDemo) {
    for (const GameState state : STATES) {
        SCOPED_TRACE(int(state));
        EnterState(state);
        for (int part = 0; part < 3; ++part) ui.StatusSetText(shell.statusBar, part, "stale", 0);
        ui.InvalidateRect(main, nullptr, false);
        ui.UpdateWindow(main);
        const bool values = state == GameState::Playing || state == GameState::Hint || state == GameState::Demo;
        const StatusFigures shown = StatusOf(game);
        EXPECT_EQ(StatusText(0), TilesLeftText(shown.tilesLeft));
        EXPECT_EQ(StatusText(1), GameTimeText(shown.clock));
        EXPECT_EQ(StatusText(2), GameNumberText(shown.gameNumber));
        EXPECT_EQ(StatusText(0).find('-') == std::string::npos, values);
        if (game.state() == GameState::Demo) Command(CMD_DEMO);
    }
}

TEST_F(HeadlessBackendMainWindow, APaintBeforeTheDisplayStartedShowsDashes) {
    ReleaseDisplay(display);
    ASSERT_EQ(game.state(), GameState::Starting);
    ui.InvalidateRect(main, nullptr, true);
    ui.UpdateWindow(main);
    EXPECT_EQ(StatusText(0), TilesLeftText(std::nullopt));
    EXPECT_NE(StatusText(0).find("- - - -"), std::string::npos);
    EXPECT_EQ(StatusText(2), GameNumberText(std::nullopt));
}

TEST_F(HeadlessBackendMainWindow, TrackingLimitsAndPlacement) {
    MINMAXINFO limits = ui.GetTrackingLimits(main);
    EXPECT_EQ(limits.ptMinTrackSize.x, 601);
    EXPECT_EQ(limits.ptMinTrackSize.y, 19 + 6 * 19 + 345);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 1024);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 768);

    ui.MoveWindow(main, 30, 40, 300, 200, true);
    const Rect r = ui.GetWindowRect(main);
    EXPECT_EQ(r.right - r.left, 601);
    EXPECT_EQ(r.bottom - r.top, 478);
    EXPECT_EQ(settings.PosX, 30);  // saved at once
    EXPECT_EQ(settings.PosY, 40);
    EXPECT_EQ(settings.PosW, 601);

    backend.SetScreen({1280, 1024, 19, 19, 3, {}});
    ui.OnDisplayChange();
    limits = ui.GetTrackingLimits(main);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 1280);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 1024);
    ASSERT_TRUE(display.frame.has_value());
    EXPECT_EQ(display.frame->width, 1280);
}

// --- Mouse ------------------------------------------------------------------------

TEST_F(HeadlessBackendMainWindow, TheRightButtonCapturesTheMouseUntilItIsReleasedOutside) {
    settings.RightButtonHints = true;
    SetGameRules(game, RulesOf(settings));
    StartGame(game, 1);
    ShowWholeBoard(shell);
    ui.OnUserMouse(main, WM_RBUTTONDOWN, FaceCentre(FIRST_PAIR_A), MK_RBUTTON);
    Pump();
    EXPECT_EQ(ui.GetCapture(), main);
    EXPECT_TRUE(game.rightLineShown());
    ui.OnUserMouse(main, WM_RBUTTONUP, {-40, -40}, 0);  // outside the window, still ours
    Pump();
    EXPECT_EQ(ui.GetCapture(), nullptr);
    EXPECT_FALSE(game.rightLineShown());
}

TEST_F(HeadlessBackendMainWindow, ALeftClickReachesTheTileUnderIt) {
    StartGame(game, 1);
    ShowWholeBoard(shell);
    Click(FIRST_PAIR_A);
    ASSERT_TRUE(game.hasSelection());
    EXPECT_EQ(game.selectedTile(), FIRST_PAIR_A);
}

// --- Quitting ---------------------------------------------------------------------

TEST_F(HeadlessBackendMainWindow, ExitPostsQuitAndKeepsTheWindow) {
    StartGame(game, 1);
    ui.OnUserMenuCommand(main, CMD_EXIT);
    Pump();
    EXPECT_EQ(quitCode, 0);
    EXPECT_FALSE(display.frame.has_value());
    EXPECT_TRUE(ui.IsWindow(main));
}

TEST_F(HeadlessBackendMainWindow, TheCloseBoxEndsTheProgramAtOnceEvenDuringTheFireworks) {
    EnterState(GameState::Fireworks);
    ui.OnUserClose(main);
    Pump();
    EXPECT_EQ(quitCode, 0);
    EXPECT_FALSE(ui.IsWindow(main));
    EXPECT_FALSE(display.frame.has_value());
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

}  // namespace

TEST_F(HeadlessBackendMainWindow, ADisplayChangeMakesAFrameOfTheNewScreenAndLaysTheBoardOutAgain) {
    backend.SetScreen({1600, 900, 19, 19, 3, {}});
    settings.Size = SW_SHOWMAXIMIZED;
    main->invalid.reset();
    Send(WM_DISPLAYCHANGE, 32, MAKELPARAM(1600, 900));
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, 1600);
    EXPECT_EQ(display.frame->height, 900);
    EXPECT_EQ(main->showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(display.geometry.boardWidth, main->ClientWidth());  // the maximised window's, on the new screen
    ASSERT_TRUE(display.faces.preparedSheet);
    EXPECT_EQ(display.faces.preparedSheet->width, 6 * (display.geometry.tileWidth + 1));
    EXPECT_TRUE(main->invalid.has_value());
}

TEST_F(HeadlessBackendMainWindow, APaintKeepsTheSelectionMarked) {
    StartNewGame(game, 1);
    ui.UpdateWindow(main);
    const Point centre = FaceCentre(FIRST_PAIR_A);
    const uint32_t plain = main->surface.at(centre.x, centre.y);
    Click(FIRST_PAIR_A);
    ASSERT_TRUE(game.hasSelection());
    ui.InvalidateRect(main, nullptr, false);
    ui.UpdateWindow(main);
    EXPECT_EQ(main->surface.at(centre.x, centre.y), ~plain & 0xFFFFFF);
}

// --- The solver's commands ----------------------------------------------------

TEST_F(HeadlessBackendMainWindow, TheSolversPairIsMarkedKeptThroughAPaintAndBackIsGreyedWithUndo) {
    StartNewGame(game, 1);
    ui.UpdateWindow(main);
    const auto grayed = [this](CommandId id) { return FindMenuItem(*ui.GetMenu(main), id)->grayed; };
    EXPECT_TRUE(grayed(CMD_BACK_TO_WINNABLE));
    EXPECT_FALSE(grayed(CMD_SOLVER_HINT));
    DealAndRemovePair();
    EXPECT_FALSE(grayed(CMD_BACK_TO_WINNABLE));

    ui.UpdateWindow(main);
    Command(CMD_SOLVER_HINT);
    ASSERT_TRUE(game.solverPairShown());
    const Point marked = FaceCentre(game.solverPair().tiles[0]);
    const uint32_t shown = main->surface.at(marked.x, marked.y);
    ui.InvalidateRect(main, nullptr, false);
    ui.UpdateWindow(main);
    EXPECT_EQ(main->surface.at(marked.x, marked.y), shown);
    Command(CMD_SOLVER_HINT);
    EXPECT_EQ(main->surface.at(marked.x, marked.y), ~shown & 0xFFFFFF);
    EXPECT_TRUE(game.unfairGame());
}

TEST_F(HeadlessBackendMainWindow, AtADeadEndTheSolverSaysSoInAnInformationBox) {
    EnterState(GameState::NoMoves);
    const size_t before = backend.MessageBoxes().size();
    backend.AnswerMessageBox(IDOK);
    Command(CMD_SOLVER_HINT);
    ASSERT_EQ(backend.MessageBoxes().size(), before + 1);
    const auto& box = backend.MessageBoxes().back().request;
    EXPECT_EQ(box.text, "Из этой позиции раскладку уже не пройти.");
    EXPECT_EQ(box.caption, "Velmora Tanzuri");
    EXPECT_EQ(box.flags, uint32_t(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(box.owner, main);
}
