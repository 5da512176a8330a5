// The main window's placement, its full-screen mode and the board fitted to
// the window, on the headless backend.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include "shell/main_window.h"
#include "tests/shell/headless_shell.h"

namespace {

// What the layout must be for the client area the window has now, the bars
// being on or off as the headless backend sizes them.
BoardGeometry LayoutFor(const Window& main, const CurrentTileSet& set, bool toolBarOn, bool statusBarOn) {
    LayoutInput in;
    in.clientWidth = main.ClientWidth();
    in.clientHeight = main.ClientHeight();
    in.toolBarOn = toolBarOn;
    in.statusBarOn = statusBarOn;
    in.toolBarHeight = 26;
    in.statusBarHeight = 20;
    in.nativeWidth = set.TileWidth;
    in.nativeHeight = set.TileHeight;
    return ComputeLayout(in);
}

class HeadlessBackendPlacement : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        main = OpenPopUpMainWindow();
        ASSERT_NE(main, nullptr);
    }

    Window* main = nullptr;
};

void ExpectSameGeometry(const BoardGeometry& a, const BoardGeometry& b) {
    EXPECT_EQ(a.boardWidth, b.boardWidth);
    EXPECT_EQ(a.boardHeight, b.boardHeight);
    EXPECT_EQ(a.originX, b.originX);
    EXPECT_EQ(a.originY, b.originY);
    EXPECT_EQ(a.tileWidth, b.tileWidth);
    EXPECT_EQ(a.tileHeight, b.tileHeight);
    EXPECT_EQ(a.tileDepth, b.tileDepth);
}

}  // namespace

TEST_F(HeadlessBackendPlacement, TheLayoutReadsTheClientAreaTheBarsAndTheirSettings) {
    ui.MoveWindow(main, 0, 0, 800, 500 + 26 + 20 + 19, false);
    FitBoardToWindow(shell);
    EXPECT_EQ(display.geometry.originY, 25);  // the toolbar's last row is the board's
    EXPECT_EQ(display.geometry.boardHeight, 500);
    EXPECT_EQ(display.geometry.tileWidth, 43);

    settings.StatusBar = 0;
    FitBoardToWindow(shell);
    EXPECT_EQ(display.geometry.boardHeight, 520);
    settings.ToolBar = 0;
    FitBoardToWindow(shell);
    EXPECT_EQ(display.geometry.originY, 0);
    EXPECT_EQ(display.geometry.boardHeight, 546);
}

TEST_F(HeadlessBackendPlacement, SavePlacementStoresTheRestoredRectangleAndShowCommand) {
    ui.MoveWindow(main, 30, 40, 720, 530, false);
    SavePlacement(shell);
    EXPECT_EQ(settings.Size, SW_SHOWNORMAL);
    EXPECT_EQ(settings.PosX, 30);
    EXPECT_EQ(settings.PosY, 40);
    EXPECT_EQ(settings.PosW, 720);
    EXPECT_EQ(settings.PosH, 530);

    ui.ShowWindow(main, SW_SHOWMAXIMIZED);
    SavePlacement(shell);
    EXPECT_EQ(settings.Size, SW_SHOWMAXIMIZED);
    EXPECT_EQ(settings.PosX, 30);  // still the restored rectangle
    EXPECT_EQ(settings.PosW, 720);
}

TEST_F(HeadlessBackendPlacement, ResizeSavesLaysOutAndPreparesFaces) {
    backend.SetScreen({1920, 1080, 19, 19, 3, {}});
    settings.ToolBar = 0;
    settings.StatusBar = 0;
    ui.MoveWindow(main, 0, 0, 1280, 960 + 19, false);
    ResizeBoard(shell, SIZE_RESTORED, MAKELPARAM(1280, 960));
    EXPECT_EQ(display.geometry.tileHeight, 107);
    ExpectSameGeometry(display.geometry, LayoutFor(*main, display.tileSet, false, false));
    ASSERT_TRUE(display.faces.preparedSheet);
    EXPECT_EQ(display.faces.preparedSheet->width, 6 * (display.geometry.tileWidth + 1));
    EXPECT_EQ(settings.PosW, 1280);
}

TEST_F(HeadlessBackendPlacement, WindowModeSwitchesStyleAndShowCommand) {
    settings.FullScreen = 1;
    ApplyWindowMode(shell);
    EXPECT_EQ(main->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    EXPECT_EQ(main->showCmd, SW_SHOWMAXIMIZED);

    settings.FullScreen = 0;
    settings.Size = SW_SHOWNORMAL;
    main->invalid.reset();
    ApplyWindowMode(shell);
    EXPECT_EQ(main->style, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(main->showCmd, SW_SHOWNORMAL);
    EXPECT_TRUE(main->invalid.has_value());
}

namespace {

// The real main window procedure, so that moves and sizes reach the placement.
class HeadlessBackendWindowModes : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        main = OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return MainWindowProc(shell, w, m, wp, lp); },
            WS_OVERLAPPEDWINDOW);
        ASSERT_NE(main, nullptr);
        ui.MoveWindow(main, 30, 40, 700, 500, false);
        ASSERT_EQ(settings.Size, SW_SHOWNORMAL);
    }
    Window* main = nullptr;
};

}  // namespace

TEST_F(HeadlessBackendWindowModes, LeavingFullScreenComesBackToThePlacementBeforeIt) {
    for (const int32_t before : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED}) {
        SCOPED_TRACE(before);
        ui.ShowWindow(main, before);
        ASSERT_EQ(settings.Size, before);
        settings.FullScreen = 1;
        ApplyWindowMode(shell);
        EXPECT_EQ(main->showCmd, SW_SHOWMAXIMIZED);
        EXPECT_EQ(settings.Size, before);  // what a restart in full screen comes back to as well

        settings.FullScreen = 0;
        ApplyWindowMode(shell);
        EXPECT_EQ(main->showCmd, before);
        EXPECT_EQ(settings.Size, before);
        EXPECT_EQ(settings.PosW, 700);
        EXPECT_EQ(settings.PosH, 500);
        if (before == SW_SHOWNORMAL) {
            EXPECT_EQ(main->windowRect.left, 30);
            EXPECT_EQ(main->windowRect.right - main->windowRect.left, 700);
        }
        ExpectSameGeometry(display.geometry, LayoutFor(*main, display.tileSet, true, true));
        ui.ShowWindow(main, SW_SHOWNORMAL);
    }
}

// A window manager may report the window's sizes on its way from maximised
// into full screen as a restored rectangle of the screen's size.
TEST_F(HeadlessBackendWindowModes, LeavingFullScreenRestoresTheKeptPlacementWhateverTheWayInReported) {
    ui.ShowWindow(main, SW_SHOWMAXIMIZED);
    settings.FullScreen = 1;
    ApplyWindowMode(shell);
    main->normalRect = {0, 0, 1024, 768};  // what such a window manager leaves behind

    settings.FullScreen = 0;
    ApplyWindowMode(shell);
    EXPECT_EQ(main->showCmd, SW_SHOWMAXIMIZED);
    ui.ShowWindow(main, SW_SHOWNORMAL);
    EXPECT_EQ(main->windowRect.left, 30);
    EXPECT_EQ(main->windowRect.top, 40);
    EXPECT_EQ(main->windowRect.right - main->windowRect.left, 700);
    EXPECT_EQ(main->windowRect.bottom - main->windowRect.top, 500);
    EXPECT_EQ(settings.PosW, 700);
}

TEST_F(HeadlessBackendWindowModes, WithNoWindowManagerTheLayoutFollowsTheSizeTheWindowReallyHas) {
    backend.RunWithoutWindowManager();
    settings.FullScreen = 1;
    ApplyWindowMode(shell);
    ASSERT_EQ(main->showCmd, SW_SHOWMAXIMIZED);
    EXPECT_LT(main->windowRect.right - main->windowRect.left, 1024);  // it kept its size
    ExpectSameGeometry(display.geometry, LayoutFor(*main, display.tileSet, true, true));
    // The status bar lies along the bottom of the window as it is.
    EXPECT_EQ(shell.statusBar->windowRect.bottom, main->ScreenClientRect().bottom);

    settings.FullScreen = 0;
    settings.Size = SW_SHOWMAXIMIZED;
    ApplyWindowMode(shell);
    ExpectSameGeometry(display.geometry, LayoutFor(*main, display.tileSet, true, true));
    EXPECT_EQ(shell.statusBar->windowRect.bottom, main->ScreenClientRect().bottom);
}

namespace {

constexpr Rect kPanelled{0, 24, 1024, 768};       // a panel along the top
constexpr Rect kRight{1024, 0, 2944, 1080};       // a second screen to its right
constexpr Size kMinimum{601, 19 + 6 * 19 + 345};  // the main window's smallest

}  // namespace

TEST(BringOntoScreen, KeepsAReachableWindowAndMovesAnyOtherTheLeastOntoAWorkArea) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        Rect stored;
        Rect shown;
    };
    const Case cases[] = {
        {"wholly on the screen", {kPanelled}, {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"off the right edge, its title bar in reach", {kPanelled}, {700, 100, 1400, 600}, {700, 100, 1400, 600}},
        {"off the left edge, its title bar in reach", {kPanelled}, {-500, 100, 200, 600}, {-500, 100, 200, 600}},
        {"stored where Wayland reports every window", {kPanelled}, {-4, -28, 796, 572}, {0, 24, 800, 624}},
        {"its top a pixel under the panel", {kPanelled}, {100, 23, 800, 523}, {100, 24, 800, 524}},
        {"too little of its top edge on the screen", {kPanelled}, {924, 100, 1624, 600}, {324, 100, 1024, 600}},
        {"its title bar below the bottom edge", {kPanelled}, {100, 730, 800, 1230}, {100, 268, 800, 768}},
        {"on a screen that is gone", {kPanelled}, {3000, 200, 3700, 700}, {324, 200, 1024, 700}},
        {"larger than the screen now is", {kPanelled}, {-10, 0, 1500, 1000}, {0, 24, 1024, 768}},
        {"on a screen smaller than the smallest window",
         {{0, 0, 500, 400}},
         {50, 50, 700, 550},
         {0, 0, kMinimum.cx, kMinimum.cy}},
        {"on the second screen", {kPanelled, kRight}, {1200, 100, 2000, 700}, {1200, 100, 2000, 700}},
        {"across both screens, its title bar in reach",
         {kPanelled, kRight},
         {800, 100, 1500, 600},
         {800, 100, 1500, 600}},
        {"above both: the screen it overlaps most", {kPanelled, kRight}, {900, -300, 1600, 300}, {1024, 0, 1724, 600}},
        {"beside both: the nearest screen", {kPanelled, kRight}, {-2000, 100, -1300, 600}, {0, 100, 700, 600}},
        {"at the far corner of the numbers",
         {kPanelled},
         {INT32_MIN, INT32_MIN, INT32_MIN + 700, INT32_MIN + 500},
         {0, 24, 700, 524}},
        {"as large as the numbers go", {kPanelled}, {0, 0, INT32_MAX, INT32_MAX}, {0, 24, 1024, 768}},
        {"with no screen to go by", {}, {-4, -28, 796, 572}, {-4, -28, 796, 572}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect shown = BringOntoScreen(c.stored, c.areas, kMinimum);
        EXPECT_EQ(shown.left, c.shown.left);
        EXPECT_EQ(shown.top, c.shown.top);
        EXPECT_EQ(shown.right, c.shown.right);
        EXPECT_EQ(shown.bottom, c.shown.bottom);
    }
}
