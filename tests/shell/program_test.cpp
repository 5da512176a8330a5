// The whole run on the headless backend: start-up, a loop that ends when
// nothing more can arrive, and the settings written at the end.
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
#include "platform/files/whole_file.h"
#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "records/game_file_commands.h"
#include "records/saved_game.h"
#include "resources/embedded.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/platform/registry/temp_folder.h"
#include "tools/cli/quiet_host.h"

namespace {

class HeadlessBackendProgram : public ::testing::Test {
protected:
    Window* MainWindow() {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::TopLevel) return w;
        return nullptr;
    }
    // The board area's top-left pixel, which no tile covers.
    uint32_t BoardCorner(const Window& main) {
        int32_t top = 0;
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::Toolbar && w->IsVisible())
                top = ui.GetWindowRect(w).bottom - ui.GetWindowRect(w).top;
        return main.surface.at(1, top + 1) & 0xFFFFFF;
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
    Settings Stored() {
        Registry again(folders);
        Settings stored;
        LoadSettings(again, stored);
        return stored;
    }

    TempFolder temp;
    RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    Registry registry{folders};
    HeadlessBackend backend;
    ProgramModule program{EmbeddedResources()};
    Ui ui{backend, program};
};

}  // namespace

TEST_F(HeadlessBackendProgram, AFirstStartOpensTwoThirdsOfTheWorkAreaOverThePictureAndSaves) {
    EXPECT_EQ(RunProgram(ui, registry, program), 0);
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->title, "Velmora Tanzuri Solitaire");
    EXPECT_TRUE(main->IsVisible());
    // The headless work area is the 1024 x 768 screen less a 24-pixel panel on top.
    const Rect r = ui.GetWindowRect(main);
    EXPECT_EQ(r.right - r.left, 1024 * 2 / 3);
    EXPECT_EQ(r.bottom - r.top, 744 * 2 / 3);
    EXPECT_NEAR((r.left + r.right) / 2, 1024 / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, 24 + 744 / 2, 1);
    EXPECT_FALSE(FindMenuItem(*ui.GetMenu(main), CMD_SHUFFLE)->grayed);  // a game was dealt
    EXPECT_TRUE(backend.Failures().empty());
    const uint32_t corner = BoardCorner(*main);
    EXPECT_NE(corner, 0u);         // not the black of a colour read as 0
    EXPECT_NE(corner, 0x808080u);  // nor the grey of the initial colour

    const Settings stored = Stored();
    EXPECT_EQ(stored.PosW, r.right - r.left);
    EXPECT_EQ(stored.PosX, r.left);
    EXPECT_EQ(stored.Size, SW_SHOWNORMAL);
    EXPECT_EQ(stored.BitmapBackground, 1);
    EXPECT_EQ(stored.BackgroundFile, "*DEFAULT*");
    EXPECT_EQ(stored.BackgroundColor, 0x808080);
    EXPECT_EQ(stored.TileSet, "*DEFAULT*");
}

// Wayland tells no window where it is, so a placement stored there holds the
// frame's insets above and left of the screen's corner.
TEST_F(HeadlessBackendProgram, AStoredPlacementWithItsTitleBarOffTheScreenComesBackOntoIt) {
    Settings settings;
    settings.Size = SW_SHOWNORMAL;
    settings.PosX = -4;
    settings.PosY = -28;
    settings.PosW = 700;
    settings.PosH = 500;
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    EXPECT_EQ(RunProgram(ui, registry, program), 0);
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    const Rect r = ui.GetWindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 24);  // under the panel
    EXPECT_EQ(r.right - r.left, 700);
    EXPECT_EQ(r.bottom - r.top, 500);
    EXPECT_EQ(Stored().PosY, 24);
}

TEST_F(HeadlessBackendProgram, SettingsThatCannotBeSavedAtTheEndAreToldInOneLine) {
    // A plain file where the settings folder should be: nothing can be stored.
    WriteWholeFile(temp.path() / "blocked", "x");
    Registry blocked({temp.path() / "blocked" / "user", folders.machine});
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(ui, blocked, program), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "velmora-tanzuri: the settings and the window's place could not be saved\n");
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

// A key that exists but holds nothing is read as stored: every number 0, so
// a black colour background, and a window of the smallest size, centred.
TEST_F(HeadlessBackendProgram, AStoredEmptyKeyIsReadAsItIsMissingNumbersAndAll) {
    {
        Registry before(folders);
        RegKey key{};
        ASSERT_EQ(before.CreateKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, SETTINGS_KEY_CLASS, &key), ERROR_SUCCESS);
        before.CloseKey(key);
    }
    EXPECT_EQ(RunProgram(ui, registry, program), 0);
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    const Rect r = ui.GetWindowRect(main);
    EXPECT_EQ(r.right - r.left, 601);
    EXPECT_EQ(r.bottom - r.top, MinimumWindowHeight(19, 19));
    EXPECT_NEAR((r.left + r.right) / 2, 1024 / 2, 1);  // centred on the screen, as before
    EXPECT_NEAR((r.top + r.bottom) / 2, 768 / 2, 1);
    EXPECT_EQ(BoardCorner(*main), 0u);

    const Settings stored = Stored();
    EXPECT_EQ(stored.BitmapBackground, 0);
    EXPECT_EQ(stored.BackgroundColor, 0);
    EXPECT_EQ(stored.PosW, 601);
}

TEST_F(HeadlessBackendProgram, AFifoAsTheBackgroundPictureDoesNotHoldUpTheStart) {
    const std::string fifo = (temp.path() / "background.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Settings settings;
    settings.BitmapBackground = 1;
    settings.BackgroundFile = fifo;
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);

    auto run = std::async(std::launch::async, [this] { return RunProgram(ui, registry, program); });
    const bool ended = run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) {
        // A writer lets the waiting open go on, so the test ends and reports.
        const int writer = open(fifo.c_str(), O_WRONLY);
        if (writer >= 0) close(writer);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.get(), 0);
    EXPECT_NE(MainWindow(), nullptr);
}

TEST_F(HeadlessBackendProgram, DemoAtStartShowsTheDemoChecked) {
    Settings settings;
    settings.DemoAtStart = 1;
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    RunProgram(ui, registry, program);
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(FindMenuItem(*ui.GetMenu(MainWindow()), CMD_DEMO)->checked);
}

// Cheating lasts until a game starts: the first deal ends it, the demo at
// start does not, and the end of the run stores what is left of it.
TEST_F(HeadlessBackendProgram, TheStoredCheatIsWhatTheStartLeftOfIt) {
    for (const bool demoAtStart : {false, true}) {
        SCOPED_TRACE(demoAtStart ? "demo at start" : "a deal at start");
        Settings settings;
        settings.Cheat = true;
        settings.DemoAtStart = demoAtStart;
        ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
        Ui fresh{backend, program};
        EXPECT_EQ(RunProgram(fresh, registry, program), 0);
        EXPECT_EQ(Stored().Cheat, demoAtStart);
    }
}

TEST_F(HeadlessBackendProgram, ASecondCopyHandsOverAndTouchesNothing) {
    backend.AddRunningWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire");
    EXPECT_EQ(RunProgram(ui, registry, program), 0);
    EXPECT_EQ(MainWindow(), nullptr);
    ASSERT_EQ(backend.RunningWindows().size(), 1u);
    EXPECT_TRUE(backend.RunningWindows()[0].restored);
    EXPECT_FALSE(std::filesystem::exists(folders.user / "user.reg"));
}

TEST_F(HeadlessBackendProgram, NoMouseIsToldAndTheStartGoesOn) {
    ScreenInfo screen = backend.Screen();
    screen.mouseButtons = 0;
    backend.SetScreen(screen);
    backend.AnswerMessageBox(IDOK);
    RunProgram(ui, registry, program);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Мышь не найдена!");
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Velmora Tanzuri - ошибка");
    EXPECT_EQ(backend.MessageBoxes()[0].request.owner, nullptr);
    EXPECT_NE(MainWindow(), nullptr);
}

TEST_F(HeadlessBackendProgram, AFileOnTheCommandLineIsLoadedWithTheLoadCommandsChecks) {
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
        {"a file that is not there", temp.path() / "missing.tzs", false, false, false},
    };
    for (const auto& c : cases) {
        TempFolder run;
        RegistryFolders where{run.path() / "user", run.path() / "machine"};
        Registry stored(where);
        Settings settings;
        settings.DemoAtStart = c.demoAtStart ? 1 : 0;
        ASSERT_EQ(SaveSettings(stored, settings), ERROR_SUCCESS);
        HeadlessBackend fresh;
        Ui freshUi(fresh, program);
        if (c.told) fresh.AnswerMessageBox(IDOK);

        EXPECT_EQ(RunProgram(freshUi, stored, program, c.file.string()), 0) << c.what;
        Window* main = freshUi.FindWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire");
        ASSERT_NE(main, nullptr) << c.what;
        std::string number;
        for (Window* w : freshUi.Windows())
            if (w->kind() == WindowKind::StatusBar) number = w->statusBar()->parts.at(2).text;
        EXPECT_EQ(number.find("4321") != std::string::npos, c.loads) << c.what << ": " << number;
        // A refused file leaves the demo running; a good one ends it.
        EXPECT_EQ(FindMenuItem(*freshUi.GetMenu(main), CMD_DEMO)->checked, c.demoAtStart && !c.loads) << c.what;
        ASSERT_EQ(fresh.MessageBoxes().size(), c.told ? 1u : 0u) << c.what;
        if (c.told) {
            EXPECT_EQ(fresh.MessageBoxes()[0].request.text, NOT_A_SAVED_GAME_TEXT);
            EXPECT_EQ(fresh.MessageBoxes()[0].request.owner, main);
        }
        EXPECT_TRUE(fresh.Failures().empty()) << c.what;
    }
}

TEST_F(HeadlessBackendProgram, ASecondCopyHandsItsFileOverAsAnAbsolutePath) {
    backend.AddRunningWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire");
    EXPECT_EQ(RunProgram(ui, registry, program, "saves/../saves/game.tzs"), 0);
    EXPECT_EQ(MainWindow(), nullptr);
    const std::filesystem::path expected = std::filesystem::current_path() / "saves" / "game.tzs";
    EXPECT_EQ(backend.RunningWindows()[0].filesHanded, std::vector<std::string>{expected.string()});
    EXPECT_FALSE(std::filesystem::exists(folders.user / "user.reg"));
}

TEST_F(HeadlessBackendProgram, AfterABrokenPictureIsToldTheStartGoesOnByItself) {
    const std::filesystem::path broken = temp.path() / "not-a-picture.jpg";
    std::ofstream(broken) << "just some text";
    Settings settings;
    settings.BitmapBackground = 1;
    settings.BackgroundFile = broken.string();
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    backend.AnswerMessageBox(IDOK);
    RunProgram(ui, registry, program);

    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Error");
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Not a JPEG file: starts with 0x6a 0x75\n" + broken.string());
    EXPECT_TRUE(backend.Failures().empty());  // no wait for input after the OK
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    for (Window* w : ui.Windows()) EXPECT_NE(w->kind(), WindowKind::Dialog);  // the progress box is gone
    EXPECT_FALSE(FindMenuItem(*ui.GetMenu(main), CMD_SHUFFLE)->grayed);       // a game was dealt
    EXPECT_EQ(Stored().BitmapBackground, 1);
}

TEST_F(HeadlessBackendProgram, WithNoWindowManagerARestartInFullScreenShowsTheWholeWindowItHas) {
    Settings settings;
    settings.FullScreen = 1;
    settings.Size = SW_SHOWMAXIMIZED;
    settings.PosX = 50;
    settings.PosY = 60;
    settings.PosW = 706;
    settings.PosH = 530;
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    backend.RunWithoutWindowManager();
    RunProgram(ui, registry, program);
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(main->windowRect.right - main->windowRect.left, 706);
    const std::vector<Window*> windows = ui.Windows();
    const auto statusBar = std::find_if(windows.begin(), windows.end(),
                                        [](const Window* w) { return w->kind() == WindowKind::StatusBar; });
    ASSERT_NE(statusBar, windows.end());
    EXPECT_EQ((*statusBar)->windowRect.bottom, main->ScreenClientRect().bottom);  // on the window, not below it
    EXPECT_EQ(Stored().PosW, 706);
    EXPECT_TRUE(backend.Failures().empty());
}
