// The whole run on the headless backend: start-up, a loop that ends when
// nothing more can arrive, and the settings written at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/commands.h"
#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "resources/embedded.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

class HeadlessBackendProgram : public ::testing::Test {
protected:
    Window* MainWindow() {
        for (Window* w : ui.Windows())
            if (w->kind() == WindowKind::TopLevel) return w;
        return nullptr;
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

TEST_F(HeadlessBackendProgram, AFirstStartShowsACentredSmallestWindowAndSavesOnTheWayOut) {
    EXPECT_EQ(RunProgram(ui, registry, program), 0);
    Window* main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->title, "Velmora Tanzuri Solitaire");
    EXPECT_TRUE(main->IsVisible());
    const Rect r = ui.GetWindowRect(main);
    EXPECT_EQ(r.right - r.left, 601);
    EXPECT_NEAR((r.left + r.right) / 2, 1024 / 2, 1);                    // centred, to the pixel that rounding allows
    EXPECT_FALSE(FindMenuItem(*ui.GetMenu(main), CMD_SHUFFLE)->grayed);  // a game was dealt
    EXPECT_TRUE(backend.Failures().empty());

    const Settings stored = Stored();
    EXPECT_EQ(stored.PosW, 601);
    EXPECT_EQ(stored.Size, SW_SHOWNORMAL);
    EXPECT_EQ(stored.TileSet, "*DEFAULT*");
}

TEST_F(HeadlessBackendProgram, DemoAtStartShowsTheDemoChecked) {
    Settings settings;
    settings.DemoAtStart = 1;
    ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
    RunProgram(ui, registry, program);
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(FindMenuItem(*ui.GetMenu(MainWindow()), CMD_DEMO)->checked);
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
