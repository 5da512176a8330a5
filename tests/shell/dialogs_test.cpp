// The select-game and setup dialogs driven through their templates on the
// headless backend, with the real display and settings behind them, and the
// busy cursor.
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow.h"
#include "display/background.h"
#include "display/jpeg_picture.h"
#include "display/painter.h"
#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/shell/headless_shell.h"

namespace {

constexpr int32_t GAME_NUMBER_FIELD = 131;

struct SetupBox {
    int32_t id;
    bool Settings::*setting;
    const char* name;
};

const SetupBox SETUP_BOXES[] = {
    {117, &Settings::DemoAtStart, "DemoAtStart"},
    {118, &Settings::Sound, "Sound"},
    {1003, &Settings::WinnableOnly, "WinnableOnly"},
    {119, &Settings::FullScreen, "FullScreen"},
    {120, &Settings::BitmapBackground, "BitmapBackground"},
    {1001, &Settings::OutlineTiles, "OutlineTiles"},
    {1002, &Settings::SmoothTiles, "SmoothTiles"},
    {121, &Settings::ToolBar, "ToolBar"},
    {122, &Settings::StatusBar, "StatusBar"},
    {123, &Settings::Hints, "Hints"},
    {128, &Settings::RightButtonHints, "RightButtonHints"},
    {124, &Settings::Cheat, "Cheat"},
};

void ExpectSameBoxes(const Settings& actual, const Settings& expected) {
    for (const SetupBox& box : SETUP_BOXES) EXPECT_EQ(actual.*box.setting, expected.*box.setting) << box.name;
}

class Dialogs : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_NE(OpenMainWindow(
                      [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return ui.DefWindowProc(w, m, wp, lp); },
                      WS_OVERLAPPEDWINDOW),
                  nullptr);
        StartGame(game, 777);
        PrepareFaces(display);
        ShowWholeBoard(shell);
    }

    void RunSelect(std::vector<ScriptStep> steps) {
        backend.AnswerDialog(std::move(steps));
        SelectGameDialog(shell);
        ASSERT_EQ(backend.DialogsShown().back(), "Выбрать игру");
    }
    void RunSetup(std::vector<ScriptStep> steps) {
        backend.AnswerDialog(std::move(steps));
        SetupDialog(shell);
        ASSERT_EQ(backend.DialogsShown().back(), "Настройки");
    }
    // Ticks the boxes given, then confirms.
    void ConfirmSetup(std::vector<int32_t> boxes) {
        std::vector<ScriptStep> steps;
        for (int32_t id : boxes) steps.push_back(ScriptStep::PressButton(id));
        steps.push_back(ScriptStep::PressButton(IDOK));
        RunSetup(std::move(steps));
    }

    // A game in the state, reached as the program reaches it, its boxes answered.
    void Enter(GameState state) {
        StartNewGame(game, 777);
        if (state == GameState::Hint) NextHint(game);
        if (state == GameState::Demo) StartDemo(game, 0);
        if (state == GameState::NoMoves) {
            GameRecord stuck{.gameNumber = 777, .tilesLeft = 2};
            stuck.board.at(0, 0, 0) = 1;
            stuck.board.at(8, 0, 0) = 2;
            backend.AnswerMessageBox(IDOK);
            TakeUpGame(game, stuck);
        }
        if (state == GameState::GameOver) {
            TakeUpGame(game, {.gameNumber = 777});  // a cleared board: the fireworks
            backend.AnswerMessageBox(IDOK);
            backend.AnswerDialog({ScriptStep::PressButton(IDOK)});  // the name
            backend.AnswerDialog({ScriptStep::PressButton(IDOK)});  // the table
            OnGameCommand(game, CMD_NEW_GAME);                      // which only ends the fireworks
        }
        ASSERT_EQ(game.state(), state);
    }

    const std::string& StatusText(int part) { return shell.statusBar->statusBar()->parts[size_t(part)].text; }
    const MenuItem& Item(CommandId id) { return *FindMenuItem(*ui.GetMenu(shell.mainWindow()), id); }
    bool HintGrayed() {
        const bool grayed = Item(CMD_HINT).grayed;
        EXPECT_EQ(grayed, !IsToolbarButtonEnabled(*shell.toolBar->toolbar(), CMD_HINT));
        return grayed;
    }
    bool UserBranchWritten() { return !std::filesystem::is_empty(userFolder.path()); }
};

// What a started game would change: the deal, the clock and the status bar.
struct GameSnapshot {
    uint16_t number;
    GameState state;
    GameClock clock;
    std::array<int32_t, BOARD_CELLS> cells;
    std::string tilesText, timeText, numberText;
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

}  // namespace

TEST(GameNumberFromText, ReadsLikeAtoiThenKeepsTheLow16Bits) {
    const struct {
        std::string text;
        uint16_t number;
    } cases[] = {
        {"12345", 12345},
        {"65535", 65535},
        {"65536", 0},
        {"65537", 1},
        {"00042", 42},
        {"0", 0},
        {"", 0},
        {"-1", 65535},
        {"-65535", 1},
        {"+7", 7},
        {" \t\n\v\f\r12", 12},
        {"12abc34", 12},
        {"1 2", 1},
        {"abc", 0},
        {"- 5", 0},
        {"--5", 0},
        {"+-5", 0},
        {"4294967297", 1},   // 2^32 + 1 wraps to 1
        {"-4294967295", 1},  // wraps to -1, then negated
        {"-65536", 0},
        {"99999999999999999999", 65535},  // 10^20 - 1, and 2^16 divides 10^20
        {std::string(48, '0') + "7", 7},  // the 49th character is still read
        {std::string(49, '0') + "7", 0},  // the 50th is not
        {std::string(48, ' ') + "7", 7},
        {"\xD0\x9F"
         "5",
         0},  // a letter that is not Latin
    };
    for (const auto& c : cases) EXPECT_EQ(GameNumberFromText(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(Dialogs, ANumberStartsThatDealInPlayAndReplayDealsItAgain) {
    ClockTick(game);
    RunSelect({ScriptStep::TypeText(GAME_NUMBER_FIELD, "12345"), ScriptStep::PressButton(IDOK)});
    EXPECT_EQ(game.gameNumber(), 12345);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.clock(), GameClock{});
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
    EXPECT_EQ(StatusText(1), "00:00:00");
    EXPECT_EQ(StatusText(2), "Номер игры: 12345");

    const auto dealt = game.board().cells;
    OnGameCommand(game, CMD_REPLAY);
    EXPECT_EQ(game.gameNumber(), 12345);
    EXPECT_EQ(game.board().cells, dealt);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, TypedTextStartsTheDealItNamesModulo65536) {
    const struct {
        const char* typed;
        uint16_t number;
    } cases[] = {{"65537", 1}, {"00042", 42}, {"131072777", 777}, {"1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClockTick(game);  // a new deal sets the clock back
        RunSelect({ScriptStep::TypeText(GAME_NUMBER_FIELD, c.typed), ScriptStep::PressButton(IDOK)});
        EXPECT_EQ(game.gameNumber(), c.number);
        EXPECT_EQ(game.clock(), GameClock{});
        EXPECT_EQ(StatusText(2), GameNumberText(c.number));
    }
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, NoNumberOrCancelLeavesTheGameAlone) {
    ClockTick(game);
    ClockTick(game);
    const auto snapshot = [&] {
        return GameSnapshot{game.gameNumber(), game.state(),  game.clock(), game.board().cells,
                            StatusText(0),     StatusText(1), StatusText(2)};
    };
    const GameSnapshot before = snapshot();
    ASSERT_EQ(before.timeText, "00:00:02");
    const struct {
        const char* what;
        std::vector<ScriptStep> steps;
    } cases[] = {
        {"65536", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "65536"), ScriptStep::PressButton(IDOK)}},
        {"0", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "0"), ScriptStep::PressButton(IDOK)}},
        {"nothing", {ScriptStep::PressButton(IDOK)}},
        {"letters only", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "abc"), ScriptStep::PressButton(IDOK)}},
        {"cancel", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "12345"), ScriptStep::PressButton(IDCANCEL)}},
        {"escape", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "12345"), ScriptStep::PressEscape()}},
        {"close box", {ScriptStep::TypeText(GAME_NUMBER_FIELD, "12345"), ScriptStep::PressClose()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunSelect(c.steps);
        EXPECT_TRUE(snapshot() == before);
    }
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, ANumberChosenDuringTheDemoEndsIt) {
    StartDemo(game, 0);
    ASSERT_EQ(game.state(), GameState::Demo);
    ASSERT_TRUE(Item(CMD_DEMO).checked);

    RunSelect({ScriptStep::PressButton(IDOK)});  // no number: the demo goes on
    EXPECT_EQ(game.state(), GameState::Demo);
    EXPECT_TRUE(Item(CMD_DEMO).checked);

    RunSelect({ScriptStep::TypeText(GAME_NUMBER_FIELD, "500"), ScriptStep::PressButton(IDOK)});
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.gameNumber(), 500);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, EachSetupBoxShowsAndSetsItsOwnSetting) {
    // Two complementary patterns, so every box is seen both ticked and clear
    // while one box at a time is flipped.
    for (int pattern = 0; pattern < 2; ++pattern) {
        for (const SetupBox& flipped : SETUP_BOXES) {
            SCOPED_TRACE(std::string(flipped.name) + (pattern ? " from the odd pattern" : " from the even pattern"));
            int index = 0;
            for (const SetupBox& box : SETUP_BOXES) settings.*box.setting = (index++ + pattern) % 2;
            SetGameRules(game, RulesOf(settings));  // as loaded settings are
            Settings expected = settings;
            expected.*flipped.setting = 1 - expected.*flipped.setting;
            display.backgroundPicture.reset();

            ConfirmSetup({flipped.id});
            ExpectSameBoxes(settings, expected);
        }
    }
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, CancellingTheSetupChangesNoSettingAndWritesNothing) {
    const Settings before = settings;
    const std::vector<ScriptStep> ticks = {ScriptStep::PressButton(118), ScriptStep::PressButton(121),
                                           ScriptStep::PressButton(124), ScriptStep::PressButton(120)};
    const struct {
        const char* what;
        ScriptStep cancel;
    } cases[] = {{"cancel", ScriptStep::PressButton(IDCANCEL)},
                 {"escape", ScriptStep::PressEscape()},
                 {"close box", ScriptStep::PressClose()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScriptStep> steps = ticks;
        steps.push_back(c.cancel);
        RunSetup(steps);
        ExpectSameBoxes(settings, before);
        EXPECT_FALSE(game.unfairGame());
        EXPECT_FALSE(display.backgroundPicture.has_value());
        EXPECT_TRUE(shell.toolBar->IsVisible());
        EXPECT_FALSE(UserBranchWritten());
    }
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, ConfirmedSettingsAreSavedForTheNextStart) {
    ConfirmSetup({117, 118, 128, 1001, 122});
    ASSERT_TRUE(UserBranchWritten());

    Registry again{RegistryFolders{userFolder.path(), machineFolder.path()}};
    Settings loaded;
    for (const SetupBox& box : SETUP_BOXES) loaded.*box.setting = 1 - settings.*box.setting;
    LoadSettings(again, loaded);
    ExpectSameBoxes(loaded, settings);
    EXPECT_EQ(loaded.DemoAtStart, 1);
    EXPECT_EQ(loaded.Sound, 0);
    EXPECT_EQ(loaded.StatusBar, 0);
}

TEST_F(Dialogs, SettingsThatCannotBeStoredAreToldOnceTheDialogCloses) {
    {
        FileSizeLimit full(1);
        ConfirmSetup({118});
    }
    EXPECT_EQ(settings.Sound, 0) << "the choice is in effect all the same";
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    const MessageBoxRequest& box = backend.MessageBoxes()[0].request;
    EXPECT_EQ(box.text, "Не удалось сохранить настройки!");
    EXPECT_EQ(box.caption, "Velmora Tanzuri - ошибка");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, shell.mainWindow());

    // Stored, nothing is said; cancelled, nothing is tried.
    ConfirmSetup({118});
    RunSetup({ScriptStep::PressButton(IDCANCEL)});
    EXPECT_EQ(backend.MessageBoxes().size(), 1u);
}

// The box and the stored setting show the game's cheating, which a new game ends.
TEST_F(Dialogs, ANewGameSwitchesCheatingOffInTheBoxAndInTheStore) {
    const auto stored = [this] {
        Settings s;
        LoadSettings(registry, s);
        return s.Cheat;
    };
    ConfirmSetup({124});
    ASSERT_TRUE(game.rules().cheat);
    EXPECT_TRUE(stored());
    StartNewGame(game, 777);
    ConfirmSetup({});
    EXPECT_FALSE(settings.Cheat);
    EXPECT_FALSE(game.rules().cheat);
    EXPECT_FALSE(stored());
}

TEST_F(Dialogs, CheatModeMakesTheGameUnfairInAnyState) {
    for (const GameState state : {GameState::Playing, GameState::Demo, GameState::NoMoves, GameState::GameOver}) {
        SCOPED_TRACE(int(state));
        Enter(state);
        ASSERT_FALSE(game.unfairGame());
        ConfirmSetup({124});
        EXPECT_EQ(settings.Cheat, 1);
        EXPECT_TRUE(game.unfairGame());
        EXPECT_EQ(game.state(), state);
    }

    ConfirmSetup({124});  // cheat off again: what was unfair stays unfair
    EXPECT_EQ(settings.Cheat, 0);
    EXPECT_TRUE(game.unfairGame());

    StartNewGame(game, 777);
    EXPECT_FALSE(game.unfairGame());
    ConfirmSetup({});  // untouched cheat box: the fair game stays fair
    EXPECT_FALSE(game.unfairGame());
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, TheHintCommandFollowsTheHintsBoxOnlyInPlay) {
    const struct {
        const char* what;
        GameState state;
        int32_t hints;  // before the dialog, ticked over in it
        bool grayedBefore;
        bool grayedAfter;
    } cases[] = {
        {"switched off in play", GameState::Playing, 1, false, true},
        {"switched on in play", GameState::Playing, 0, true, false},
        {"switched off after the game", GameState::GameOver, 1, false, false},
        {"switched on at a dead end", GameState::NoMoves, 0, true, true},
        {"switched off during a hint", GameState::Hint, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.Hints = c.hints;
        Enter(c.state);
        SetCommandEnabled(ui, shell.mainWindow(), shell.toolBar, CMD_HINT, !c.grayedBefore);
        ConfirmSetup({123});
        EXPECT_EQ(settings.Hints, 1 - c.hints);
        EXPECT_EQ(HintGrayed(), c.grayedAfter);
    }
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, TheBackgroundPictureIsLoadedOnlyWhenNoneIsHeld) {
    ASSERT_FALSE(display.backgroundPicture.has_value());
    ConfirmSetup({120});  // "*DEFAULT*": the built-in picture
    const std::optional<Picture> builtIn =
        JpegResourcePicture(display.jpeg, program, IDJ_DEF_BCKG, IDJ_DEF_BCKG_SIZE).picture;
    ASSERT_TRUE(builtIn.has_value());
    ASSERT_TRUE(display.backgroundPicture.has_value());
    EXPECT_EQ(display.backgroundPicture->width, builtIn->width);
    EXPECT_EQ(display.backgroundPicture->height, builtIn->height);
    EXPECT_EQ(display.backgroundPicture->pixels, builtIn->pixels);
    EXPECT_EQ(shell.progressBox.window, nullptr);

    // The colour was chosen after a picture: the picture held comes back as it is.
    settings.BitmapBackground = 0;
    settings.BackgroundFile = (userFolder.path() / "gone.jpg").string();
    display.backgroundPicture = Picture::MakeColor(3, 2, 0x123456);
    ConfirmSetup({120});
    ASSERT_TRUE(display.backgroundPicture.has_value());
    EXPECT_EQ(display.backgroundPicture->width, 3);
    EXPECT_EQ(display.backgroundPicture->pixels[0], 0x123456u);

    // A file that cannot be read leaves no picture, and the colour is drawn.
    settings.BitmapBackground = 0;
    display.backgroundPicture.reset();
    ConfirmSetup({120});
    EXPECT_EQ(settings.BitmapBackground, 1);
    EXPECT_FALSE(display.backgroundPicture.has_value());
    EXPECT_EQ(shell.progressBox.window, nullptr);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, TheOutlineInEffectIsTheOutlineBox) {
    const struct {
        int32_t setting;
        int32_t inEffect;
        bool tick;
        int32_t expected;
    } cases[] = {{0, 0, true, 1}, {1, 1, true, 0}, {0, 1, false, 0}, {1, 0, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.inEffect << c.tick);
        settings.OutlineTiles = c.setting;
        display.tileSet.outlineInEffect = c.inEffect;
        ConfirmSetup(c.tick ? std::vector<int32_t>{1001} : std::vector<int32_t>{});
        EXPECT_EQ(display.tileSet.outlineInEffect, c.expected);
    }
}

TEST_F(Dialogs, TheBarsAndTheBoardFollowTheirBoxes) {
    const BoardGeometry withBars = display.geometry;
    ASSERT_GT(withBars.originY, 0);

    ConfirmSetup({121, 122});
    EXPECT_FALSE(shell.toolBar->IsVisible());
    EXPECT_FALSE(shell.statusBar->IsVisible());
    EXPECT_EQ(display.geometry.originY, 0);  // the board takes the room they leave
    EXPECT_GT(display.geometry.boardHeight, withBars.boardHeight);

    ConfirmSetup({121});
    EXPECT_TRUE(shell.toolBar->IsVisible());
    EXPECT_FALSE(shell.statusBar->IsVisible());
    EXPECT_EQ(display.geometry.originY, withBars.originY);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, TheSoundButtonLooksPressedWhileSoundIsOn) {
    ASSERT_TRUE(IsToolbarButtonChecked(*shell.toolBar->toolbar(), CMD_SOUND));
    ConfirmSetup({118});
    EXPECT_EQ(settings.Sound, 0);
    EXPECT_FALSE(IsToolbarButtonChecked(*shell.toolBar->toolbar(), CMD_SOUND));
    ConfirmSetup({118});
    EXPECT_TRUE(IsToolbarButtonChecked(*shell.toolBar->toolbar(), CMD_SOUND));
}

TEST_F(Dialogs, TheFullScreenBoxSwitchesTheWindowMode) {
    ConfirmSetup({119});
    EXPECT_NE(shell.mainWindow()->style & WS_POPUP, 0u);
    EXPECT_EQ(shell.mainWindow()->style & WS_THICKFRAME, 0u);
    EXPECT_EQ(shell.mainWindow()->showCmd, SW_SHOWMAXIMIZED);
    ConfirmSetup({119});
    EXPECT_EQ(shell.mainWindow()->showCmd, SW_SHOWNORMAL);  // the stored SW_RESTORE
    EXPECT_EQ(shell.mainWindow()->style & WS_POPUP, 0u);
    EXPECT_NE(shell.mainWindow()->style & WS_THICKFRAME, 0u);
    EXPECT_TRUE(backend.Failures().empty());
}

TEST_F(Dialogs, BusyShowsTheHourglassThenTheCursorShownBefore) {
    constexpr int32_t TEXT_CURSOR = 32513;  // IDC_IBEAM: anything but the arrow
    ui.SetCursor(TEXT_CURSOR);
    BeginBusy(shell);
    EXPECT_EQ(ui.Cursor(), IDC_WAIT);
    EndBusy(shell);
    EXPECT_EQ(ui.Cursor(), TEXT_CURSOR);
    EXPECT_EQ(backend.CursorsShown(), (std::vector<int32_t>{TEXT_CURSOR, IDC_WAIT, TEXT_CURSOR}));
}
