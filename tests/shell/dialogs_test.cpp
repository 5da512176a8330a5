// The select-game and setup dialogs as the player opens them from the menu
// of the main window on the headless desktop, with the real display and
// settings behind them, and the busy cursor.
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/flow.h"
#include "display/background.h"
#include "display/jpeg_picture.h"
#include "platform/templates/menu.h"
#include "platform/ui/toolbar.h"
#include "shell/bars.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

// Runs the select-game and setup dialogs from the menu with a list of steps queued beforehand,
// then checks the game, the settings, the display, the window and the stored settings. The fixture
// deals game 777 before each test, and RunSelect, RunSetup and ConfirmSetup queue the steps,
// choose the command and make sure the expected dialog took them. Enter brings the game to a given
// state for the tests that depend on it. The dialog records remain readable after closing, so a
// test can still look at how the boxes were left. GameNumberFromText is also tested alone, without
// a window.
constexpr int32_t GAME_NUMBER_FIELD = 131;

// Ties a check box to its setting through a pointer to member, so one loop can read or set them
// all.
struct SetupBox {
    int32_t id;
    bool Settings::*setting;
    const char* name;
};

// The order matters to the alternating patterns below, which tick every second entry. Tests that
// press boxes by number use the ids given here.
const SetupBox SETUP_BOXES[] = {
    {117, &Settings::DemoAtStart, "DemoAtStart"},
    {118, &Settings::Sound, "Sound"},
    {1003, &Settings::WinnableOnly, "WinnableOnly"},
    {1004, &Settings::PauseWhenMinimized, "PauseWhenMinimized"},
    {1005, &Settings::ResumeGame, "ResumeGame"},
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

// Names the box in each failure, since the loop would otherwise give no hint which setting
// differs.
void ExpectSameBoxes(const Settings& actual, const Settings& expected) {
    for (const SetupBox& box : SETUP_BOXES) EXPECT_EQ(actual.*box.setting, expected.*box.setting) << box.name;
}

class Dialogs : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        StartGame(game, 777);
        // The game is dealt directly and not through a menu command, so the board and the timers
        // are brought into line here. The tests that advance the time need the clock's timer
        // running.
        RepaintBoard(shell);
        KeepTimersInStep(shell);
    }
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    // The dialog as the menu opens it, which must be the one that showed.
    void RunSelect(std::vector<Step> steps) {
        // Queued first, because the menu command runs the dialog until it closes.
        desktop.AnswerDialog(std::move(steps));
        desktop.ChooseMenu(CMD_CHOOSE_NUMBER);
        // The caption shows that the steps went to this dialog and not to another one.
        ASSERT_EQ(LastDialog().caption, "Выбрать игру");
    }
    void RunSetup(std::vector<Step> steps) {
        desktop.AnswerDialog(std::move(steps));
        desktop.ChooseMenu(CMD_SETUP);
        ASSERT_EQ(LastDialog().caption, "Настройки");
    }
    // Ticks the boxes given, then confirms.
    void ConfirmSetup(const std::vector<int32_t>& boxes) {
        // A press turns a box over, so an id here means "change this setting", not "switch it on".
        // With an empty list the dialog is confirmed as it opened.
        std::vector<Step> steps;
        for (int32_t id : boxes) steps.push_back(Step::Press(id));
        steps.push_back(Step::Press(IDOK));
        RunSetup(std::move(steps));
    }
    // The last modal dialog; the progress box may have come after it.
    const HeadlessDialog& LastDialog() {
        const auto& shown = desktop.Seen().dialogs;
        // Searched from the back, passing over the progress boxes, which are not modal.
        const auto last = std::find_if(shown.rbegin(), shown.rend(), [](const auto& d) { return d.modal; });
        // Thrown because the function returns a reference, and the ASSERT macros of GoogleTest
        // work only in functions returning void.
        if (last == shown.rend()) throw std::logic_error("no dialog shown");
        return *last->dialog;
    }
    size_t ProgressBoxesShown() {
        // Counts the boxes opened since the test began, including those closed again.
        return size_t(std::ranges::count_if(desktop.Seen().dialogs, [](const auto& d) { return !d.modal; }));
    }

    // A game in the state, reached as the program reaches it, its boxes answered.
    void Enter(GameState state) {
        // A new deal first, so a state, an unfair mark or cheating left by an earlier round does
        // not carry over.
        StartNewGame(game, 777);
        if (state == GameState::Hint) NextHint(game);
        if (state == GameState::Demo) StartDemo(game, 0);
        if (state == GameState::NoMoves) {
            // Two tiles with different values make no pair, so taking up this record leads
            // straight to a dead end.
            GameRecord stuck{.gameNumber = 777, .tilesLeft = 2};
            stuck.board.at(0, 0, 0) = 1;
            stuck.board.at(8, 0, 0) = 2;
            // Taking up the stuck game opens a message box, so its answer has to be waiting.
            desktop.AnswerMessageBox(IDOK);
            TakeUpGame(game, stuck);
        }
        if (state == GameState::GameOver) {
            // Two tiles of the same value this time: the two clicks below remove the last pair and
            // clear the board.
            GameRecord lastPair{.gameNumber = 777, .tilesLeft = 2};
            lastPair.board.at(0, 0, 0) = 1;
            lastPair.board.at(8, 0, 0) = 1;
            TakeUpGame(game, lastPair);
            OnBoardLeftClick(game, {0, 0, 0});
            OnBoardLeftClick(game, {8, 0, 0});  // the fireworks
            // The message and the two dialogs come up when the fireworks end, so their answers are
            // queued before the command that ends them.
            desktop.AnswerMessageBox(IDOK);
            desktop.AnswerDialog({Step::Press(IDOK)});  // the name
            desktop.AnswerDialog({Step::Press(IDOK)});  // the table
            desktop.ChooseMenu(CMD_NEW_GAME);           // which only ends the fireworks
        }
        ASSERT_EQ(game.state(), state);
    }

    // Part 0 holds the tiles left, 1 the time and 2 the game number; a part that does not exist
    // throws.
    const std::string& StatusText(size_t part) { return desktop.Window().statusTexts.at(part); }
    const MenuItem& Item(CommandId id) { return *FindMenuItem(desktop.Window().menu, id); }
    // Also checks that the toolbar button agrees with the menu, whatever the test expects of the
    // command.
    bool HintGreyed() {
        const bool greyed = !desktop.CommandEnabled(CMD_HINT);
        EXPECT_EQ(greyed, !IsToolbarButtonEnabled(desktop.Window().toolbar, CMD_HINT));
        return greyed;
    }
    // The user's folder starts empty, so anything in it means that settings were stored.
    bool UserBranchWritten() { return !std::filesystem::is_empty(userFolder.path()); }
    bool SoundButtonPressed() { return IsToolbarButtonChecked(desktop.Window().toolbar, CMD_SOUND); }
    // Every progress box that opened has gone again.
    void ExpectNoProgressBoxLeft() {
        for (const auto& shown : desktop.Seen().dialogs) {
            if (!shown.modal) {
                EXPECT_FALSE(shown.dialog->open) << shown.dialog->caption;
            }
        }
    }
};

// What a started game would change: the deal, the clock and the status bar.
struct GameSnapshot {
    uint16_t number;
    GameState state;
    GameClock clock;
    std::array<int32_t, BOARD_CELLS> cells;
    std::string tilesText, timeText, numberText;
    // Compares all the members, the cells of the board and the three status texts included.
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

}  // namespace

// The value wraps at 32 bits and its low 16 bits are kept: 65537 = 65536 + 1 gives 1, and -1 gives
// 65535. Text with no number at its start gives 0.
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
    // The quotes make leading blanks and empty text visible in a failure.
    for (const auto& c : cases) EXPECT_EQ(GameNumberFromText(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(Dialogs, ANumberStartsThatDealInPlayAndReplayDealsItAgain) {
    // Puts a second on the clock, so that its return to zero can be seen.
    desktop.AdvanceTime(1000);
    ASSERT_EQ(StatusText(1), "00:00:01");
    RunSelect({Step::Type(GAME_NUMBER_FIELD, "12345"), Step::Press(IDOK)});
    EXPECT_EQ(game.gameNumber(), 12345);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.clock(), GameClock{});
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
    EXPECT_EQ(StatusText(1), "00:00:00");
    EXPECT_EQ(StatusText(2), "Номер игры: 12345");

    // A copy of the deal, since the replay fills the board again.
    const auto dealt = game.board().cells;
    desktop.ChooseMenu(CMD_REPLAY);
    EXPECT_EQ(game.gameNumber(), 12345);
    EXPECT_EQ(game.board().cells, dealt);
}

TEST_F(Dialogs, TypedTextStartsTheDealItNamesModulo65536) {
    const struct {
        const char* typed;
        uint16_t number;
    } cases[] = {{"65537", 1}, {"00042", 42}, {"131072777", 777}, {"1", 1}};
    // The longest case is 2000 x 65536 + 777, so it deals game 777.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        desktop.AdvanceTime(1000);  // a new deal sets the clock back
        RunSelect({Step::Type(GAME_NUMBER_FIELD, c.typed), Step::Press(IDOK)});
        EXPECT_EQ(game.gameNumber(), c.number);
        EXPECT_EQ(game.clock(), GameClock{});
        EXPECT_EQ(StatusText(2), GameNumberText(c.number));
    }
}

TEST_F(Dialogs, NoNumberOrCancelLeavesTheGameAlone) {
    // Two seconds on the clock, so a deal started by mistake would show even if it had the same
    // number.
    desktop.AdvanceTime(2000);
    // Takes the figures from the game and the texts from the status bar, so a change in either one
    // is noticed.
    const auto snapshot = [&] {
        return GameSnapshot{game.gameNumber(), game.state(),  game.clock(), game.board().cells,
                            StatusText(0),     StatusText(1), StatusText(2)};
    };
    const GameSnapshot before = snapshot();
    ASSERT_EQ(before.timeText, "00:00:02");
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"65536", {Step::Type(GAME_NUMBER_FIELD, "65536"), Step::Press(IDOK)}},
        {"0", {Step::Type(GAME_NUMBER_FIELD, "0"), Step::Press(IDOK)}},
        {"nothing", {Step::Press(IDOK)}},
        {"letters only", {Step::Type(GAME_NUMBER_FIELD, "abc"), Step::Press(IDOK)}},
        {"cancel", {Step::Type(GAME_NUMBER_FIELD, "12345"), Step::Press(IDCANCEL)}},
        {"escape", {Step::Type(GAME_NUMBER_FIELD, "12345"), Step::Escape()}},
        {"close box", {Step::Type(GAME_NUMBER_FIELD, "12345"), Step::Close()}},
    };
    // 65536 wraps to 0, and 0 counts as no number, just like an empty field or letters. The last
    // three cases type a number that would start a deal if it were confirmed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunSelect(c.steps);
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(Dialogs, ANumberChosenDuringTheDemoEndsIt) {
    desktop.ChooseMenu(CMD_DEMO);
    ASSERT_EQ(game.state(), GameState::Demo);
    ASSERT_TRUE(Item(CMD_DEMO).checked);

    RunSelect({Step::Press(IDOK)});  // no number: the demo goes on
    EXPECT_EQ(game.state(), GameState::Demo);
    EXPECT_TRUE(Item(CMD_DEMO).checked);

    // A real number leaves the demo for normal play and takes the tick off its menu item.
    RunSelect({Step::Type(GAME_NUMBER_FIELD, "500"), Step::Press(IDOK)});
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_EQ(game.gameNumber(), 500);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
}

TEST_F(Dialogs, EachSetupBoxShowsAndSetsItsOwnSetting) {
    // Two complementary patterns, so every box is seen both ticked and clear
    // while one box at a time is flipped.
    for (int pattern = 0; pattern < 2; ++pattern) {
        for (const SetupBox& flipped : SETUP_BOXES) {
            SCOPED_TRACE(std::string(flipped.name) + (pattern ? " from the odd pattern" : " from the even pattern"));
            int index = 0;
            // The first pattern gives 0, 1, 0, 1 and so on down the table, the second 1, 0, 1, 0.
            for (const SetupBox& box : SETUP_BOXES) settings.*box.setting = (index++ + pattern) % 2;
            // The game keeps rules of its own, so they are set to match the settings written
            // directly above.
            SetGameRules(game, RulesOf(settings));  // as loaded settings are
            // One setting is turned over in a copy; comparing all the boxes with it shows both
            // that this one changed and that no other did.
            Settings expected = settings;
            expected.*flipped.setting = !(expected.*flipped.setting);
            // Drops a picture left by the round before, so each round starts with none.
            display.backgroundPicture.reset();

            ConfirmSetup({flipped.id});
            for (const SetupBox& box : SETUP_BOXES)  // as the dialog was left
                EXPECT_EQ(LastDialog().Checked(box.id), expected.*box.setting) << box.name;
            ExpectSameBoxes(settings, expected);
        }
    }
}

TEST_F(Dialogs, CancellingTheSetupChangesNoSettingAndWritesNothing) {
    const Settings before = settings;
    // Sound, toolbar, cheating, picture and full screen: boxes whose effect can be seen outside
    // the settings, each checked on its own below.
    const std::vector<Step> ticks = {Step::Press(118), Step::Press(121), Step::Press(124), Step::Press(120),
                                     Step::Press(119)};
    const struct {
        const char* what;
        Step cancel;
    } cases[] = {{"cancel", Step::Press(IDCANCEL)}, {"escape", Step::Escape()}, {"close box", Step::Close()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Step> steps = ticks;
        steps.push_back(c.cancel);
        RunSetup(steps);
        ExpectSameBoxes(settings, before);
        // Box 124 would have made the game unfair had the dialog been confirmed.
        EXPECT_FALSE(game.unfairGame());
        EXPECT_FALSE(display.backgroundPicture.has_value());
        EXPECT_TRUE(desktop.Window().toolbarShown);
        EXPECT_FALSE(desktop.Window().fullScreen);
        EXPECT_TRUE(SoundButtonPressed());
        // Holds only because no test step before this one stores anything in the user's folder.
        EXPECT_FALSE(UserBranchWritten());
    }
}

TEST_F(Dialogs, ConfirmedSettingsAreSavedForTheNextStart) {
    ConfirmSetup({117, 118, 128, 1001, 122});
    ASSERT_TRUE(UserBranchWritten());

    // A second registry on the same folders, so the values come from what was stored and not from
    // what the first one holds.
    Registry again{RegistryFolders{userFolder.path(), machineFolder.path()}};
    Settings loaded;
    // Starts each setting from its opposite, so one that is not loaded shows up as different.
    for (const SetupBox& box : SETUP_BOXES) loaded.*box.setting = !(settings.*box.setting);
    LoadSettings(again, loaded);
    ExpectSameBoxes(loaded, settings);
    // These three were turned over by boxes 117, 118 and 122, so the values are known and not
    // merely equal.
    EXPECT_TRUE(loaded.DemoAtStart);
    EXPECT_FALSE(loaded.Sound);
    EXPECT_FALSE(loaded.StatusBar);
}

TEST_F(Dialogs, SettingsThatCannotBeStoredAreToldOnceTheDialogCloses) {
    // Starts as true, so the last check on it fails if the message box never runs its step.
    bool setupOpenUnderTheBox = true;
    desktop.AnswerDialog({Step::Press(118), Step::Press(IDOK)});
    // The step runs while the message box is up and notes whether the setup dialog is still open
    // beneath it.
    desktop.AnswerMessageBox(IDOK, {Step::Call([&] { setupOpenUnderTheBox = LastDialog().open; })});
    {
        // The limit lasts to the closing brace, so saving works again for the rest of the test.
        FileSizeLimit full(1);
        desktop.ChooseMenu(CMD_SETUP);
    }
    EXPECT_FALSE(settings.Sound) << "the choice is in effect all the same";
    EXPECT_FALSE(SoundButtonPressed());
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    const HeadlessDesktop::Records::Box& box = desktop.Seen().boxes[0];
    EXPECT_EQ(box.text, "Не удалось сохранить настройки!\nФайл слишком велик");
    EXPECT_EQ(box.caption, "Velmora Tanzuri - ошибка");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(setupOpenUnderTheBox);

    // Stored, nothing is said; cancelled, nothing is tried.
    ConfirmSetup({118});
    RunSetup({Step::Press(IDCANCEL)});
    // Still the one box from the failed save.
    EXPECT_EQ(desktop.Seen().boxes.size(), 1u);
}

// The box and the stored setting show the game's cheating, which a new game ends.
TEST_F(Dialogs, ANewGameSwitchesCheatingOffInTheBoxAndInTheStore) {
    // Reads the store into new settings at each call, so it does not depend on the settings in
    // memory.
    const auto stored = [this] {
        Settings s;
        LoadSettings(registry, s);
        return s.Cheat;
    };
    ConfirmSetup({124});
    ASSERT_TRUE(game.rules().cheat);
    EXPECT_TRUE(stored());
    desktop.ChooseMenu(CMD_NEW_GAME);
    // The box is read while the dialog is open, to see what the player would see, before OK
    // confirms it unticked.
    RunSetup({Step::Call([&] { EXPECT_FALSE(LastDialog().Checked(124)); }), Step::Press(IDOK)});
    EXPECT_FALSE(settings.Cheat);
    EXPECT_FALSE(game.rules().cheat);
    EXPECT_FALSE(stored());
}

TEST_F(Dialogs, CheatModeMakesTheGameUnfairInAnyState) {
    for (const GameState state : {GameState::Playing, GameState::Demo, GameState::NoMoves, GameState::GameOver}) {
        SCOPED_TRACE(int(state));
        Enter(state);
        // Each round begins fair because Enter deals a new game, although the round before ended
        // unfair.
        ASSERT_FALSE(game.unfairGame());
        // Turns cheating on in every round, since the new deal in Enter has switched it off again.
        ConfirmSetup({124});
        EXPECT_TRUE(settings.Cheat);
        EXPECT_TRUE(game.unfairGame());
        EXPECT_EQ(game.state(), state);
    }

    ConfirmSetup({124});  // cheat off again: what was unfair stays unfair
    EXPECT_FALSE(settings.Cheat);
    EXPECT_TRUE(game.unfairGame());

    // The unfair mark belongs to one game, and a new deal clears it.
    StartNewGame(game, 777);
    EXPECT_FALSE(game.unfairGame());
    ConfirmSetup({});  // untouched cheat box: the fair game stays fair
    EXPECT_FALSE(game.unfairGame());
}

TEST_F(Dialogs, TheHintCommandFollowsTheHintsBoxOnlyInPlay) {
    const struct {
        const char* what;
        GameState state;
        bool hints;  // before the dialog, ticked over in it
        bool greyedBefore;
        bool greyedAfter;
    } cases[] = {
        {"switched off in play", GameState::Playing, true, false, true},
        {"switched on in play", GameState::Playing, false, true, false},
        {"switched off after the game", GameState::GameOver, true, false, false},
        {"switched on at a dead end", GameState::NoMoves, false, true, true},
        {"switched off during a hint", GameState::Hint, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.Hints = c.hints;
        Enter(c.state);
        // Sets the command by hand, so the case starts from the state in its table and not from
        // what Enter left.
        SetCommandEnabled(desktop, CMD_HINT, !c.greyedBefore);
        ConfirmSetup({123});
        EXPECT_EQ(settings.Hints, !c.hints);
        EXPECT_EQ(HintGreyed(), c.greyedAfter);
    }
}

TEST_F(Dialogs, TheBackgroundPictureIsLoadedOnlyWhenNoneIsHeld) {
    ASSERT_FALSE(display.backgroundPicture.has_value());
    ConfirmSetup({120});  // "*DEFAULT*": the built-in picture
    // Decoded separately, to have something to compare the loaded picture with.
    const std::optional<Picture> builtIn =
        JpegResourcePicture(display.jpeg, program, IDJ_DEF_BCKG, IDJ_DEF_BCKG_SIZE).picture;
    ASSERT_TRUE(builtIn.has_value());
    ASSERT_TRUE(display.backgroundPicture.has_value());
    EXPECT_EQ(display.backgroundPicture->width, builtIn->width);
    EXPECT_EQ(display.backgroundPicture->height, builtIn->height);
    EXPECT_EQ(display.backgroundPicture->pixels, builtIn->pixels);
    // One box, though the picture is also decoded directly above: that call goes past the dialog
    // and shows none.
    EXPECT_EQ(ProgressBoxesShown(), 1u);  // over the decoding
    ExpectNoProgressBoxLeft();

    // The colour was chosen after a picture: the picture held comes back as it is.
    settings.BitmapBackground = false;
    // No such file exists, so an attempt to load it would lose the small picture set on the next
    // line.
    settings.BackgroundFile = (userFolder.path() / "gone.jpg").string();
    // Three pixels by two in one colour, easily told from the built-in picture.
    display.backgroundPicture = Picture::MakeColor(3, 2, 0x123456);
    ConfirmSetup({120});
    ASSERT_TRUE(display.backgroundPicture.has_value());
    EXPECT_EQ(display.backgroundPicture->width, 3);
    EXPECT_EQ(display.backgroundPicture->pixels[0], 0x123456u);
    EXPECT_EQ(desktop.Board().at(0, 0), 0x123456u);  // a corner no tile covers

    // A file that cannot be read leaves no picture, and the colour is drawn.
    settings.BitmapBackground = false;
    // With no picture held, the same missing file now has to be read, and that fails.
    display.backgroundPicture.reset();
    ConfirmSetup({120});
    // The setting stays as chosen although there is no picture to show.
    EXPECT_TRUE(settings.BitmapBackground);
    EXPECT_FALSE(display.backgroundPicture.has_value());
    EXPECT_EQ(desktop.Board().at(0, 0), RgbFromColorref(COLORREF(settings.BackgroundColor)));
    ExpectNoProgressBoxLeft();
}

TEST_F(Dialogs, TheOutlineInEffectIsTheOutlineBox) {
    const struct {
        bool setting;
        bool inEffect;
        bool tick;
        bool expected;
    } cases[] = {
        {false, false, true, true}, {true, true, true, false}, {false, true, false, false}, {true, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.inEffect << c.tick);
        // The setting and the outline in effect are set apart on purpose. The result is the
        // setting, turned over if the box is pressed: off and pressed gives on, while off and left
        // alone gives off even if an outline was in effect.
        settings.OutlineTiles = c.setting;
        display.tileSet.outlineInEffect = c.inEffect;
        ConfirmSetup(c.tick ? std::vector<int32_t>{1001} : std::vector<int32_t>{});
        EXPECT_EQ(display.tileSet.outlineInEffect, c.expected);
    }
}

TEST_F(Dialogs, TheBarsAndTheBoardFollowTheirBoxes) {
    // A copy, since the display's own geometry changes with the bars.
    const BoardGeometry withBars = display.geometry;
    const int32_t heightWithBars = desktop.Board().height;

    ConfirmSetup({121, 122});
    EXPECT_FALSE(desktop.Window().toolbarShown);
    EXPECT_FALSE(desktop.Window().statusBarShown);
    // The board takes the room they leave: 26 px of toolbar and 20 of status bar.
    EXPECT_EQ(desktop.Board().height, heightWithBars + 46);
    EXPECT_GT(display.geometry.boardHeight, withBars.boardHeight);

    ConfirmSetup({121});
    EXPECT_TRUE(desktop.Window().toolbarShown);
    EXPECT_FALSE(desktop.Window().statusBarShown);
    // With the toolbar back, 46 - 26 = 20 pixels of the gain remain, the height of the status bar.
    EXPECT_EQ(desktop.Board().height, heightWithBars + 20);
    ConfirmSetup({122});
    // The second press of 122 brings the status bar back, and the board returns to the height it
    // began with.
    EXPECT_EQ(display.geometry.boardHeight, withBars.boardHeight);
}

TEST_F(Dialogs, TheSoundButtonLooksPressedWhileSoundIsOn) {
    ASSERT_TRUE(SoundButtonPressed());
    ConfirmSetup({118});
    EXPECT_FALSE(settings.Sound);
    EXPECT_FALSE(SoundButtonPressed());
    ConfirmSetup({118});
    EXPECT_TRUE(SoundButtonPressed());
}

TEST_F(Dialogs, TheFullScreenBoxSwitchesTheWindowMode) {
    // Kept from before the switch, to compare with the place the window returns to.
    const Placement windowed = desktop.MainWindowPlacement();
    ConfirmSetup({119});
    EXPECT_TRUE(desktop.Window().fullScreen);
    // In full screen the board is as wide as the screen, with no frame at its sides.
    EXPECT_EQ(desktop.Board().width, desktop.Screen().width);
    EXPECT_EQ(display.geometry.boardWidth, desktop.Screen().width);
    ConfirmSetup({119});
    EXPECT_FALSE(desktop.Window().fullScreen);
    EXPECT_EQ(desktop.MainWindowPlacement(), windowed);  // the place it had before
    // A window 800 wide less a frame of 4 pixels on each side.
    EXPECT_EQ(desktop.Board().width, 800 - 2 * 4);
}

// The wait cursor is over the loading of a tile set, and gone afterwards
// whether the set was taken or refused.
TEST_F(Dialogs, BusyShowsTheWaitCursorOverSlowWorkOnly) {
    TempFile module(BuildTileSetModule(TileSetRecipe{}));
    // Just the first two bytes of a Windows module, so the file is refused as a tile set.
    TempFile broken(std::vector<uint8_t>{'M', 'Z'});
    for (const std::string& path : {module.path(), broken.path()}) {
        SCOPED_TRACE(path);
        desktop.AnswerOpenFile(path);
        // Only the refused file brings up a message box, so only then is an answer queued.
        if (path == broken.path()) desktop.AnswerMessageBox(IDOK);
        ASSERT_FALSE(desktop.Window().busy);
        desktop.ChooseMenu(CMD_LOAD_TILESET);
        EXPECT_FALSE(desktop.Window().busy);
    }
    // Called directly, because the commands above have already ended their busy time when they
    // return and the cursor in between cannot be seen.
    BeginBusy(shell);
    EXPECT_TRUE(desktop.Window().busy);
    EndBusy(shell);
    EXPECT_FALSE(desktop.Window().busy);
}
