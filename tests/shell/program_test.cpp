// The whole run on the headless desktop: the start, a script the player
// plays in the program's own loop, and the settings written at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

#include "core/commands.h"
#include "core/flow.h"
#include "core/solver/solver.h"
#include "platform/files/whole_file.h"
#include "platform/module/program_module.h"
#include "records/error_caption.h"
#include "records/game_file_commands.h"
#include "records/saved_game.h"
#include "records/score_dialogs.h"
#include "records/scores.h"
#include "resources/embedded.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/window_placement.h"
#include "tests/headless/headless_desktop.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/shell/watched_desktop.h"
#include "tools/cli/quiet_host.h"

namespace {

using Step = HeadlessDesktop::Step;

constexpr int32_t IDC_FULL_SCREEN = 119;    // SETUP_DLG's check box
constexpr int32_t IDC_PLAYER_NAME = 134;    // NAME_DLG's field
constexpr COLORREF kBackground = 0x406040;  // the same in either byte order

// Where the board shows anything but the background colour: the tiles.
Rect Drawn(const Picture& board, uint32_t background) {
    Rect drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < board.height; ++y)
        for (int32_t x = 0; x < board.width; ++x)
            if (board.at(x, y) != background)
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                         std::max(drawn.bottom, y + 1)};
    return drawn;
}

// The tiles laid out for the board as it is: centred across it, and down to
// its bottom or out to its sides, whichever the tiles' shape reaches first.
void ExpectTilesFillTheBoard(const Picture& board) {
    const uint32_t background = RgbFromColorref(kBackground);
    ASSERT_GT(board.width, 0);
    ASSERT_GT(board.height, 0);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {board.width - 1, 0}, {0, board.height - 1}, {board.width - 1, board.height - 1}})
        EXPECT_EQ(board.at(x, y), background) << "painted to the corner " << x << "," << y;
    const Rect drawn = Drawn(board, background);
    ASSERT_FALSE(IsEmpty(drawn)) << "no tiles";
    const int32_t left = drawn.left, right = board.width - drawn.right, below = board.height - drawn.bottom;
    EXPECT_GE(left, 0);
    EXPECT_GE(below, 0);
    EXPECT_LE(std::abs(left - right), board.width / 15) << "left " << left << ", right " << right;
    EXPECT_LE(std::min(left, below), board.height / 8) << "left " << left << ", below " << below;
}

class WholeProgram : public ::testing::Test {
protected:
    int Run(std::string_view file = {}) { return RunProgram(desktop, registry, program, file); }
    // A look at the running program, then the close box.
    void ThenLookAndClose(std::function<void()> look) {
        desktop.Then(std::move(look));
        desktop.Then([this] { desktop.PressCloseBox(); });
    }
    void Store(const Settings& settings) { ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS); }
    Settings Stored() {
        Registry again(folders);
        Settings stored;
        LoadSettings(again, stored);
        return stored;
    }
    // A saved game of deal 4321, as the save command writes it.
    std::filesystem::path SavedGameFile() {
        QuietHost host;
        Game game(host);
        StartGame(game, 4321);
        const SavedGameImage image = EncodeSavedGame(game);
        const std::filesystem::path path = temp.path() / "deal 4321.tzs";
        WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
        return path;
    }
    // Game 1 played by the solver's clearing up to its last pair, saved.
    std::filesystem::path LastPairFile() {
        QuietHost host;
        Game game(host);
        StartGame(game, 1);
        const SolveResult clearing = SolveBoard(game.board());
        EXPECT_EQ(clearing.verdict, Verdict::winnable);
        for (size_t i = 0; i + 1 < clearing.pairs.size(); ++i) {
            OnBoardLeftClick(game, clearing.pairs[i].first);
            OnBoardLeftClick(game, clearing.pairs[i].second);
        }
        EXPECT_EQ(game.tilesLeft(), 2u);
        const SavedGameImage image = EncodeSavedGame(game);
        const std::filesystem::path path = temp.path() / "last pair.tzs";
        WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
        return path;
    }
    // The last pair taken with the keys, then the fireworks ended, the win
    // told and the winner's name typed.
    void WinWithTheKeys(const std::string& name) {
        desktop.Then([this] {
            for (uint16_t key : {VK_TAB, VK_SPACE, VK_TAB, VK_RETURN})
                desktop.Key({key, key == VK_SPACE ? uint32_t(' ') : 0});
            desktop.ChooseMenu(CMD_NEW_GAME);  // which only ends the fireworks
        });
        desktop.AnswerMessageBox(IDOK);
        desktop.AnswerDialog({Step::Type(IDC_PLAYER_NAME, name), Step::Press(IDOK)});
    }
    void ExpectNoFailures() {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        EXPECT_EQ(desktop.AnswersLeft(), 0u);
    }
    bool Checked(uint16_t command) const { return FindMenuItem(desktop.Window().menu, command)->checked; }

    TempFolder temp;
    RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    Registry registry{folders};
    HeadlessDesktop desktop;
    ProgramModule program{EmbeddedResources()};
};

}  // namespace

TEST_F(WholeProgram, AFirstStartOpensTwoThirdsOfTheWorkAreaOverThePictureAndSaves) {
    uint32_t corner = 0;
    bool storedWhileRunning = true;
    ThenLookAndClose([&] {
        corner = desktop.Board().at(1, 1);
        // Nothing to write before the end: a start cut short leaves the next one a first start.
        storedWhileRunning = std::filesystem::exists(folders.user / "user.reg");
    });
    EXPECT_EQ(Run(), 0);
    const HeadlessMainWindow& main = desktop.Window();
    EXPECT_EQ(main.title, "Velmora Tanzuri Solitaire");
    EXPECT_TRUE(main.shown);
    // The headless work area is the 1024 x 768 screen less a 24-pixel panel on top.
    const Rect shown{(1024 - 682) / 2, 24 + (744 - 496) / 2, (1024 + 682) / 2, 24 + (744 + 496) / 2};
    EXPECT_EQ(main.placement, (Placement{shown, ShowState::Normal}));
    EXPECT_TRUE(desktop.CommandEnabled(CMD_SHUFFLE));                // a game was dealt
    EXPECT_NE(corner, 0u);                                           // not the black of a colour read as 0
    EXPECT_NE(corner, RgbFromColorref(Settings{}.BackgroundColor));  // nor the colour shown without the picture
    EXPECT_FALSE(storedWhileRunning);
    ExpectNoFailures();

    const Settings stored = Stored();
    EXPECT_EQ(StoredPlacement(stored), main.placement);
    EXPECT_TRUE(stored.BitmapBackground);
    EXPECT_EQ(stored.BackgroundFile, "*DEFAULT*");
    EXPECT_EQ(stored.BackgroundColor, 0x808080);
    EXPECT_EQ(stored.TileSet, "*DEFAULT*");
}

// The display lays the board out at its start for the board the window will
// have; nothing tells it of another size before the window shows, and the
// first look is at the dealt board.
TEST_F(WholeProgram, TheStartLaysTheBoardOutOnceAndTheFirstPaintIsTheBoard) {
    const struct {
        const char* what;
        bool fullScreen;
        bool maximised;
        bool windowManager;
        int32_t dpi;
        bool demo;
    } cases[] = {
        {"a window", false, false, true, 96, false},
        {"maximised", false, true, true, 96, false},
        {"full screen", true, false, true, 96, false},
        {"full screen with no window manager", true, true, false, 96, false},
        {"on a dense screen", false, false, true, 192, false},
        {"the demo at start", false, false, true, 96, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder run;
        Registry stored({run.path() / "user", run.path() / "machine"});
        Settings settings;
        settings.BitmapBackground = false;
        settings.BackgroundColor = kBackground;
        settings.FullScreen = c.fullScreen;
        settings.Size = c.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        settings.PosW = 700;
        settings.PosH = 560;
        settings.DemoAtStart = c.demo;
        ASSERT_EQ(SaveSettings(stored, settings), ERROR_SUCCESS);
        HeadlessDesktop headless;
        if (!c.windowManager) headless.RunWithoutWindowManager();
        ScreenInfo screen = headless.Screen();
        screen.dpi = c.dpi;
        headless.SetScreen(screen);
        WatchedDesktop watched(headless);

        headless.Then([&] {
            ExpectTilesFillTheBoard(headless.Board());
            headless.ChooseMenu(CMD_EXIT);
        });
        EXPECT_EQ(RunProgram(watched, stored, program), 0);
        EXPECT_EQ(watched.resizesBeforeShown, 0);
        EXPECT_EQ(watched.resizesAfterShown, 0);
        for (const std::string& failure : headless.Seen().failures) ADD_FAILURE() << failure;
    }
}

// Wayland tells no window where it is, so a placement stored there holds the
// frame's insets above and left of the screen's corner.
TEST_F(WholeProgram, AStoredPlacementWithItsTitleBarOffTheScreenComesBackOntoItAndIsStored) {
    Settings settings;
    settings.Size = SW_SHOWNORMAL;
    settings.PosX = -4;
    settings.PosY = -28;
    settings.PosW = 700;
    settings.PosH = 500;
    Store(settings);
    ThenLookAndClose([] {});
    EXPECT_EQ(Run(), 0);
    const Placement under{{0, 24, 700, 524}, ShowState::Normal};  // under the panel
    EXPECT_EQ(desktop.Window().placement, under);
    EXPECT_EQ(StoredPlacement(Stored()), under);
    ExpectNoFailures();
}

TEST_F(WholeProgram, SettingsThatCannotBeSavedAtTheEndAreToldInOneLine) {
    // A plain file where the settings folder should be: nothing can be stored.
    WriteWholeFile(temp.path() / "blocked", "x");
    Registry blocked({temp.path() / "blocked" / "user", folders.machine});
    ThenLookAndClose([] {});
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(desktop, blocked, program), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "velmora-tanzuri: the settings and the window's place could not be saved: Not a directory\n");
    EXPECT_TRUE(desktop.Seen().boxes.empty());
    ExpectNoFailures();
}

// A won game's result that cannot be stored is told at once, stays in the
// table the player sees, goes with the next save when the store takes it
// again, and is named on standard error when even the last one fails.
TEST_F(WholeProgram, AResultThatCannotBeStoredIsToldKeptAndRetried) {
    const std::filesystem::path lastPair = LastPairFile();
    WriteWholeFile(temp.path() / "blocked", "x");
    // A plain file where the machine's folder should be; removed, it is no more in the way.
    const RegistryFolders blockedFolders{folders.user, temp.path() / "blocked" / "machine"};
    struct Case {
        const char* what;
        bool storeComesBack;  // the store can be written again before the end
        std::string err;
    };
    const Case cases[] = {
        {"a store that stays blocked", false,
         "velmora-tanzuri: the high-score table could not be stored: Not a directory; lost: Маша in game 1 at "
         "0:00:00\n"},
        {"a store that comes back", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry blocked(blockedFolders);
        desktop = HeadlessDesktop();
        desktop.SetToday({2026, 12, 18});
        WinWithTheKeys("Маша");
        desktop.AnswerMessageBox(IDOK);  // the table could not be stored
        desktop.AnswerDialog({Step::Press(IDOK)});
        desktop.Then([&] {
            if (c.storeComesBack) std::filesystem::remove(temp.path() / "blocked");
            desktop.PressCloseBox();
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunProgram(desktop, blocked, program, lastPair.string()), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(desktop.Seen().boxes.size(), 2u);
        EXPECT_EQ(desktop.Seen().boxes[1].text, SCORES_NOT_STORED_TEXT + "часть пути не является папкой");
        EXPECT_EQ(desktop.Seen().boxes[1].caption, PROGRAM_ERROR_CAPTION);
        EXPECT_EQ(desktop.Seen().boxes[1].flags, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(err, c.err);
        Registry after(blockedFolders);
        ScoreTable stored;
        ReadScores(after, stored);
        EXPECT_EQ(ScoreName(stored[0]), c.storeComesBack ? "Маша" : "");
        ExpectNoFailures();
    }
}

// A key that exists but holds nothing is read as stored: every number 0, so
// a black colour background, and a window of the smallest size, centred.
TEST_F(WholeProgram, AStoredEmptyKeyIsReadAsItIsMissingNumbersAndAll) {
    {
        Registry before(folders);
        RegKey key{};
        ASSERT_EQ(before.CreateKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, SETTINGS_KEY_CLASS, &key), ERROR_SUCCESS);
        before.CloseKey(key);
    }
    Rect drawn;
    ThenLookAndClose([&] { drawn = Drawn(desktop.Board(), 0x000000); });
    EXPECT_EQ(Run(), 0);
    const Rect r = desktop.Window().placement.normal;
    EXPECT_EQ(r.right - r.left, 601);
    EXPECT_EQ(r.bottom - r.top, MinimumWindowHeight(19, 19));
    EXPECT_NEAR((r.left + r.right) / 2, 1024 / 2, 1);  // centred on the screen, as before
    EXPECT_NEAR((r.top + r.bottom) / 2, 768 / 2, 1);
    // Black all round the tiles.
    EXPECT_FALSE(IsEmpty(drawn));
    EXPECT_GT(drawn.left, 0);
    EXPECT_GT(drawn.top, 0);

    const Settings stored = Stored();
    EXPECT_FALSE(stored.BitmapBackground);
    EXPECT_EQ(stored.BackgroundColor, 0);
    EXPECT_EQ(stored.PosW, 601);
    ExpectNoFailures();
}

TEST_F(WholeProgram, AFifoAsTheBackgroundPictureDoesNotHoldUpTheStart) {
    const std::string fifo = (temp.path() / "background.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Settings settings;
    settings.BitmapBackground = true;
    settings.BackgroundFile = fifo;
    Store(settings);
    bool shown = false;
    ThenLookAndClose([&] { shown = desktop.Window().shown; });

    auto run = std::async(std::launch::async, [this] { return Run(); });
    const bool ended = run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) {
        // A writer lets the waiting open go on, so the test ends and reports.
        const int writer = open(fifo.c_str(), O_WRONLY);
        if (writer >= 0) close(writer);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.get(), 0);
    EXPECT_TRUE(shown);
    ExpectNoFailures();
}

TEST_F(WholeProgram, DemoAtStartShowsTheDemoCheckedAndRunning) {
    Settings settings;
    settings.DemoAtStart = true;
    Store(settings);
    bool clock = false;
    ThenLookAndClose([&] { clock = desktop.TimerRunning(CLOCK_TIMER); });
    Run();
    EXPECT_TRUE(Checked(CMD_DEMO));
    EXPECT_TRUE(clock);
    ExpectNoFailures();
}

// Cheating lasts until a game starts: the first deal ends it, the demo at
// start does not, and the end of the run stores what is left of it.
TEST_F(WholeProgram, TheStoredCheatIsWhatTheStartLeftOfIt) {
    for (const bool demoAtStart : {false, true}) {
        SCOPED_TRACE(demoAtStart ? "demo at start" : "a deal at start");
        Settings settings;
        settings.Cheat = true;
        settings.DemoAtStart = demoAtStart;
        Store(settings);
        HeadlessDesktop fresh;
        fresh.Then([&] { fresh.PressCloseBox(); });
        EXPECT_EQ(RunProgram(fresh, registry, program), 0);
        EXPECT_EQ(Stored().Cheat, demoAtStart);
        EXPECT_TRUE(fresh.Seen().failures.empty());
    }
}

TEST_F(WholeProgram, ASecondCopyHandsOverAndTouchesNothing) {
    desktop.AddRunningCopy("Velmora Tanzuri");
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(desktop.Window().shown);
    EXPECT_EQ(desktop.Seen().activations, (std::vector<std::pair<std::string, std::string>>{{"Velmora Tanzuri", ""}}));
    EXPECT_FALSE(std::filesystem::exists(folders.user / "user.reg"));
    ExpectNoFailures();
}

// The path handed over names the file the kernel opens here: "link/.."
// is the folder above the link's target, not the folder the link lies in.
TEST_F(WholeProgram, ASecondCopyHandsItsFileOverAsTheKernelResolvesIt) {
    std::filesystem::create_directories(temp.path() / "real" / "sub");
    std::filesystem::create_directory_symlink(temp.path() / "real" / "sub", temp.path() / "link");
    WriteWholeFile(temp.path() / "real" / "game.tzs", "the kernel's");
    WriteWholeFile(temp.path() / "game.tzs", "the text's");
    const std::filesystem::path canonicalTemp = std::filesystem::canonical(temp.path());
    const struct {
        std::string given;
        std::string handed;
    } cases[] = {
        {(temp.path() / "link/../game.tzs").string(), (canonicalTemp / "real" / "game.tzs").string()},
        {(temp.path() / "real/./sub/../game.tzs").string(), (canonicalTemp / "real" / "game.tzs").string()},
        // Nothing there: as given, for the box to name it as it was asked for.
        {(temp.path() / "gone/../game.tzs").string(), (temp.path() / "gone/../game.tzs").string()},
        {"saves/game.tzs", (std::filesystem::current_path() / "saves" / "game.tzs").string()},
    };
    for (const auto& c : cases) {
        HeadlessDesktop later;
        later.AddRunningCopy("Velmora Tanzuri");
        EXPECT_EQ(RunProgram(later, registry, program, c.given), 0);
        EXPECT_FALSE(later.Window().shown);
        EXPECT_EQ(later.Seen().activations,
                  (std::vector<std::pair<std::string, std::string>>{{"Velmora Tanzuri", c.handed}}))
            << c.given;
    }
    EXPECT_FALSE(std::filesystem::exists(folders.user / "user.reg"));
}

// Told over the screen, before there is a window.
TEST_F(WholeProgram, NoMouseIsToldAndTheStartGoesOn) {
    ScreenInfo screen = desktop.Screen();
    screen.mouseButtons = 0;
    desktop.SetScreen(screen);
    bool windowUnderTheBox = true;
    desktop.AnswerMessageBox(IDOK, {Step::Call([&] { windowUnderTheBox = desktop.Window().shown; })});
    ThenLookAndClose([] {});
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    EXPECT_EQ(desktop.Seen().boxes[0].text, "Мышь не найдена!");
    EXPECT_EQ(desktop.Seen().boxes[0].caption, "Velmora Tanzuri - ошибка");
    EXPECT_EQ(desktop.Seen().boxes[0].flags, uint32_t(MB_OK | MB_ICONWARNING));
    EXPECT_FALSE(windowUnderTheBox);
    EXPECT_TRUE(desktop.Window().shown);
    ExpectNoFailures();
}

TEST_F(WholeProgram, AFileOnTheCommandLineIsLoadedWithTheLoadCommandsChecks) {
    const std::filesystem::path good = SavedGameFile();
    const std::filesystem::path broken = temp.path() / "broken.tzs";
    WriteWholeFile(broken, "no saved game");
    const struct {
        const char* what;
        std::filesystem::path file;
        bool demoAtStart;
        bool loads;
        bool told;
    } cases[] = {
        {"a saved game", good, false, true, false},
        {"a saved game over the demo", good, true, true, false},
        {"no saved game", broken, false, false, true},
        {"no saved game over the demo", broken, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder run;
        Registry stored({run.path() / "user", run.path() / "machine"});
        Settings settings;
        settings.DemoAtStart = c.demoAtStart;
        ASSERT_EQ(SaveSettings(stored, settings), ERROR_SUCCESS);
        HeadlessDesktop fresh;
        bool windowUnderTheBox = false;
        if (c.told) fresh.AnswerMessageBox(IDOK, {Step::Call([&] { windowUnderTheBox = fresh.Window().shown; })});
        fresh.Then([&] { fresh.PressCloseBox(); });

        EXPECT_EQ(RunProgram(fresh, stored, program, c.file.string()), 0);
        const HeadlessMainWindow& main = fresh.Window();
        ASSERT_TRUE(main.shown);
        const std::string number = main.statusTexts.at(2);
        EXPECT_EQ(number.find("4321") != std::string::npos, c.loads) << number;
        // A refused file leaves the demo running; a good one ends it.
        EXPECT_EQ(FindMenuItem(main.menu, CMD_DEMO)->checked, c.demoAtStart && !c.loads);
        ASSERT_EQ(fresh.Seen().boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(fresh.Seen().boxes[0].text, NOT_A_SAVED_GAME_TEXT);
            EXPECT_TRUE(windowUnderTheBox);
        }
        for (const std::string& failure : fresh.Seen().failures) ADD_FAILURE() << failure;
    }
}

// What cannot be opened as a saved game is told in the load command's box,
// naming the file and why, and the start goes on with a new game.
TEST_F(WholeProgram, AFileOnTheCommandLineThatCannotBeReadIsToldWithItsNameAndWhy) {
    const std::filesystem::path folder = temp.path() / "a folder.tzs";
    std::filesystem::create_directory(folder);
    const std::filesystem::path fifo = temp.path() / "fifo.tzs";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteWholeFile(temp.path() / "plain", "x");
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {temp.path() / "missing.tzs", "нет такого файла или папки"},
        {folder, "на месте файла папка"},
        {fifo, "на месте файла не обычный файл"},
        {temp.path() / "plain" / "game.tzs", "часть пути не является папкой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        TempFolder run;
        Registry stored({run.path() / "user", run.path() / "machine"});
        HeadlessDesktop fresh;
        fresh.AnswerMessageBox(IDOK);
        fresh.Then([&] { fresh.PressCloseBox(); });
        EXPECT_EQ(RunProgram(fresh, stored, program, c.file.string()), 0);
        ASSERT_TRUE(fresh.Window().shown);
        ASSERT_EQ(fresh.Seen().boxes.size(), 1u);
        EXPECT_EQ(fresh.Seen().boxes[0].text, NOT_A_SAVED_GAME_TEXT + "\n" + c.file.string() + ": " + c.reason);
        EXPECT_EQ(fresh.Seen().boxes[0].caption, PROGRAM_ERROR_CAPTION);
        EXPECT_TRUE(fresh.CommandEnabled(CMD_SHUFFLE)) << "a new game dealt all the same";
        for (const std::string& failure : fresh.Seen().failures) ADD_FAILURE() << failure;
    }
}

TEST_F(WholeProgram, AfterABrokenPictureIsToldTheStartGoesOnByItself) {
    const std::filesystem::path broken = temp.path() / "not-a-picture.jpg";
    std::ofstream(broken) << "just some text";
    Settings settings;
    settings.BitmapBackground = true;
    settings.BackgroundFile = broken.string();
    Store(settings);
    bool windowUnderTheBox = true;
    desktop.AnswerMessageBox(IDOK, {Step::Call([&] { windowUnderTheBox = desktop.Window().shown; })});
    bool progressBoxOpen = true;
    ThenLookAndClose([&] {
        progressBoxOpen = std::ranges::any_of(desktop.Seen().dialogs, [](const auto& d) { return d.dialog->open; });
    });
    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    EXPECT_EQ(desktop.Seen().boxes[0].caption, "Error");
    EXPECT_EQ(desktop.Seen().boxes[0].text, "Not a JPEG file: starts with 0x6a 0x75\n" + broken.string());
    EXPECT_FALSE(windowUnderTheBox);
    EXPECT_FALSE(progressBoxOpen);
    EXPECT_TRUE(desktop.CommandEnabled(CMD_SHUFFLE));  // a game was dealt
    EXPECT_TRUE(Stored().BitmapBackground);
    ExpectNoFailures();
}

// Full screen covers the whole screen whether a window manager maximises
// windows or not, and leaving it comes back to the window stored before.
TEST_F(WholeProgram, ARestartInFullScreenFillsTheScreenAndLeavesItForTheStoredWindow) {
    for (const bool windowManager : {true, false}) {
        SCOPED_TRACE(windowManager ? "a window manager" : "no window manager");
        Settings settings;
        settings.FullScreen = true;
        settings.Size = SW_SHOWMAXIMIZED;
        settings.PosX = 50;
        settings.PosY = 60;
        settings.PosW = 706;
        settings.PosH = 530;
        settings.BitmapBackground = false;
        settings.BackgroundColor = kBackground;
        Store(settings);
        const Placement before{{50, 60, 756, 590}, ShowState::Maximised};
        HeadlessDesktop fresh;
        if (!windowManager) fresh.RunWithoutWindowManager();
        Size inFullScreen, afterIt;
        fresh.Then([&] {
            EXPECT_TRUE(fresh.Window().fullScreen);
            inFullScreen = {fresh.Board().width, fresh.Board().height};
            ExpectTilesFillTheBoard(fresh.Board());
        });
        fresh.AnswerDialog({Step::Press(IDC_FULL_SCREEN), Step::Press(IDOK)});
        fresh.Then([&] { fresh.ChooseMenu(CMD_SETUP); });
        fresh.Then([&] {
            EXPECT_FALSE(fresh.Window().fullScreen);
            EXPECT_EQ(fresh.Window().placement, before);
            afterIt = {fresh.Board().width, fresh.Board().height};
            ExpectTilesFillTheBoard(fresh.Board());
            fresh.PressCloseBox();
        });
        EXPECT_EQ(RunProgram(fresh, registry, program), 0);
        // The screen less the menu, the toolbar and the status bar.
        EXPECT_EQ(inFullScreen.cx, 1024);
        EXPECT_EQ(inFullScreen.cy, 768 - 19 - 26 - 20);
        // Maximised to the work area, or kept at its own size without a manager to do it.
        EXPECT_EQ(afterIt.cx, windowManager ? 1024 - 8 : 706 - 8);
        const Settings stored = Stored();
        EXPECT_EQ(StoredPlacement(stored), before);
        EXPECT_FALSE(stored.FullScreen);
        for (const std::string& failure : fresh.Seen().failures) ADD_FAILURE() << failure;
    }
}

// A player who never chose a tile set gets the sharp one where the built-in
// tiles would look blocky: on a dense screen or stretched wider than 54
// pixels. A stored choice, the built-in set too, stays as it is.
TEST_F(WholeProgram, AFirstStartTakesTheHdSetWhereTheBuiltInOneWouldBeBlocky) {
    const struct {
        const char* what;
        int32_t dpi;
        Size screen;
        std::optional<std::string> stored;
        bool hd;
    } cases[] = {
        {"an ordinary screen", kScreenDpi, {1024, 768}, std::nullopt, false},
        {"a dense screen", 2 * kScreenDpi, {1024, 768}, std::nullopt, true},
        {"a large screen", kScreenDpi, {3840, 2160}, std::nullopt, true},
        {"the built-in set chosen, on a dense screen", 2 * kScreenDpi, {1024, 768}, DEFAULT_PATH, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder run;
        const RegistryFolders where{run.path() / "user", run.path() / "machine"};
        Registry stored(where);
        if (c.stored) {
            Settings chosen;
            chosen.TileSet = *c.stored;
            ASSERT_EQ(SaveSettings(stored, chosen), ERROR_SUCCESS);
        }
        HeadlessDesktop fresh;
        ScreenInfo screen = fresh.Screen();
        screen.dpi = c.dpi;
        screen.width = c.screen.cx;
        screen.height = c.screen.cy;
        screen.workArea = {0, 24, c.screen.cx, c.screen.cy};
        fresh.SetScreen(screen);
        fresh.Then([&] { fresh.PressCloseBox(); });
        EXPECT_EQ(RunProgram(fresh, stored, program), 0);
        for (const std::string& failure : fresh.Seen().failures) ADD_FAILURE() << failure;
        Registry again(where);
        Settings after;
        LoadSettings(again, after);
        EXPECT_EQ(after.TileSet.ends_with("velmora-hd.tzt"), c.hd) << after.TileSet;
    }
}
