// The main window's placement as the player moves and sizes it, full screen
// on and off, and the board laid out for the board widget it has, on the
// headless desktop.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/commands.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

// SETUP_DLG's check boxes.
constexpr int32_t IDC_FULL_SCREEN = 119;
constexpr int32_t IDC_TOOLBAR = 121;
constexpr int32_t IDC_STATUS_BAR = 122;

class WindowPlacement : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        desktop.Move({30, 40});
        desktop.Resize({700, 500});
        ASSERT_EQ(settings.Size, SW_SHOWNORMAL);
    }
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    // The player ticks these in the setup dialog and presses OK.
    void Tick(std::initializer_list<int32_t> boxes) {
        std::vector<Step> steps;
        for (const int32_t box : boxes) steps.push_back(Step::Press(box));
        steps.push_back(Step::Press(IDOK));
        desktop.AnswerDialog(std::move(steps));
        desktop.ChooseMenu(CMD_SETUP);
    }

    // The layout is the one for the board widget the window has now.
    void ExpectLaidOutForTheBoard() {
        const Size board = desktop.BoardSize();
        LayoutInput in;
        in.clientWidth = board.cx;
        in.clientHeight = board.cy;
        in.nativeWidth = display.tileSet.TileWidth;
        in.nativeHeight = display.tileSet.TileHeight;
        const BoardGeometry wanted = ComputeLayout(in);
        const BoardGeometry& g = display.geometry;
        EXPECT_EQ(g.boardWidth, wanted.boardWidth);
        EXPECT_EQ(g.boardHeight, wanted.boardHeight);
        EXPECT_EQ(g.originX, wanted.originX);
        EXPECT_EQ(g.originY, 0);  // the bars lie outside the board widget
        EXPECT_EQ(g.tileWidth, wanted.tileWidth);
        EXPECT_EQ(g.tileHeight, wanted.tileHeight);
        EXPECT_EQ(g.tileDepth, wanted.tileDepth);
        ASSERT_TRUE(display.faces.preparedSheet);
        EXPECT_EQ(display.faces.preparedSheet->width, 6 * (g.tileWidth + 1));
    }

    Placement Kept() const { return StoredPlacement(settings); }
};

}  // namespace

TEST_F(WindowPlacement, TheBoardIsTheFrameLessTheBarsThatShow) {
    // 808 x 592 less the frame, caption, menu, toolbar and status bar.
    desktop.Resize({808, 592});
    EXPECT_EQ(display.geometry.boardWidth, 800);
    EXPECT_EQ(display.geometry.boardHeight, 500);
    EXPECT_EQ(display.geometry.tileWidth, 43);
    ExpectLaidOutForTheBoard();

    Tick({IDC_STATUS_BAR});
    EXPECT_EQ(display.geometry.boardHeight, 520);
    ExpectLaidOutForTheBoard();
    Tick({IDC_TOOLBAR});
    EXPECT_EQ(display.geometry.boardHeight, 546);
    ExpectLaidOutForTheBoard();
}

TEST_F(WindowPlacement, MovesSizesAndMaximisingAreStoredWithTheRestoredRectangle) {
    EXPECT_EQ(Kept(), (Placement{{30, 40, 730, 540}, ShowState::Normal}));
    desktop.Move({60, 70});
    desktop.Resize({720, 530});
    EXPECT_EQ(Kept(), (Placement{{60, 70, 780, 600}, ShowState::Normal}));
    desktop.Maximise();
    EXPECT_EQ(settings.Size, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Kept().normal, (Rect{60, 70, 780, 600}));  // still the restored rectangle
    desktop.Restore();
    EXPECT_EQ(Kept(), (Placement{{60, 70, 780, 600}, ShowState::Normal}));
}

TEST_F(WindowPlacement, ASizeLaysTheBoardOutAndPreparesTheFacesForIt) {
    desktop.SetScreen({1920, 1080, {}, 19, 19, 3, kScreenDpi});
    Tick({IDC_TOOLBAR, IDC_STATUS_BAR});
    desktop.Resize({1280 + 8, 960 + 8 + 19 + 19});
    ASSERT_EQ(desktop.BoardSize().cx, 1280);
    ASSERT_EQ(desktop.BoardSize().cy, 960);
    EXPECT_EQ(display.geometry.tileHeight, 107);
    ExpectLaidOutForTheBoard();
    EXPECT_EQ(settings.PosW, 1288);
}

TEST_F(WindowPlacement, LeavingFullScreenComesBackToThePlacementBeforeIt) {
    for (const ShowState before : {ShowState::Normal, ShowState::Maximised}) {
        SCOPED_TRACE(before == ShowState::Normal ? "a window" : "maximised");
        if (before == ShowState::Maximised) desktop.Maximise();
        const Placement kept = Kept();
        ASSERT_EQ(kept.state, before);

        Tick({IDC_FULL_SCREEN});
        EXPECT_TRUE(desktop.Window().fullScreen);
        EXPECT_EQ(desktop.BoardSize().cx, 1024);
        EXPECT_EQ(desktop.BoardSize().cy, 768 - 19 - 26 - 20);  // the screen less the menu and the bars
        ExpectLaidOutForTheBoard();
        EXPECT_EQ(Kept(), kept);  // what a restart in full screen comes back to as well

        Tick({IDC_FULL_SCREEN});
        EXPECT_FALSE(desktop.Window().fullScreen);
        EXPECT_EQ(desktop.MainWindowPlacement(), kept);
        EXPECT_EQ(Kept(), kept);
        ExpectLaidOutForTheBoard();
        desktop.Restore();
    }
}

// A window manager may report the window's sizes on its way from maximised
// into full screen as a restored rectangle of the screen's size.
TEST_F(WindowPlacement, LeavingFullScreenRestoresTheKeptPlacementWhateverTheWayInReported) {
    desktop.Maximise();
    Tick({IDC_FULL_SCREEN});
    desktop.Move({0, 0});
    desktop.Resize({1024, 768});  // what such a window manager leaves behind

    Tick({IDC_FULL_SCREEN});
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{30, 40, 730, 540}, ShowState::Maximised}));
    desktop.Restore();
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{30, 40, 730, 540}, ShowState::Normal}));
    EXPECT_EQ(Kept(), (Placement{{30, 40, 730, 540}, ShowState::Normal}));
}

// With nothing to maximise it a maximised window keeps its own size; full
// screen still covers the screen, which the program asks of the desktop itself.
TEST_F(WindowPlacement, WithNoWindowManagerTheLayoutFollowsTheBoardTheWindowReallyHas) {
    desktop.RunWithoutWindowManager();
    desktop.Maximise();
    EXPECT_EQ(desktop.BoardSize().cx, 700 - 8);
    ExpectLaidOutForTheBoard();

    Tick({IDC_FULL_SCREEN});
    EXPECT_EQ(desktop.BoardSize().cx, 1024);
    ExpectLaidOutForTheBoard();

    Tick({IDC_FULL_SCREEN});
    EXPECT_EQ(desktop.MainWindowPlacement(), (Placement{{30, 40, 730, 540}, ShowState::Maximised}));
    EXPECT_EQ(desktop.BoardSize().cx, 700 - 8);
    ExpectLaidOutForTheBoard();
}
