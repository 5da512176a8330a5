// Where the Qt desktop's main window is: placements round-trip, land on a
// screen, survive maximising and full screen; and the rule that brings a
// stored frame onto a screen.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"

namespace {

// QRect::right() is left + width - 1, so the exclusive right edge is built from the width: an area
// at 0 that is 800 wide gives 800, not 799.
Rect ScreenArea() {
    const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Edges may touch: a frame exactly as large as the screen area still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Members are destroyed in reverse order, so the recorder, declared first, outlives the desktop
// that reports to it.
class QtDesktopPlacement : public ::testing::Test {
protected:
    // The placement has to be in the description before CreateMainWindow, and the wait comes after
    // the show because an unshown window is never exposed. A failed ASSERT_TRUE returns from Make
    // alone, not from the test that called it.
    void Make(const Placement& placement) {
        MainWindowDescription description = ProgramMainWindow();
        description.placement = placement;
        ASSERT_TRUE(desktop.CreateMainWindow(description, events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
        // Delivers what the show left in the queue, so a test starts from a settled window.
        QCoreApplication::processEvents();
    }
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

}  // namespace

TEST_F(QtDesktopPlacement, APlacementOnTheScreenComesBackAsItWasGiven) {
    // The rectangle is left, top, right, bottom with the last two exclusive, written as corner
    // plus size: {30, 40, 680, 540} is 650 by 500.
    const Placement placed{{30, 40, 30 + 650, 40 + 500}, ShowState::Normal};
    Make(placed);
    EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; }));
    // frameGeometry counts the title bar and borders, so the two checks below fix a placement as
    // the outer frame and not the client area.
    const QRect frame = desktop.mainWindow()->frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(30, 40));
    EXPECT_EQ(frame.size(), QSize(650, 500));

    const Placement moved{{60, 20, 60 + 620, 20 + 480}, ShowState::Normal};
    desktop.PlaceMainWindow(moved);
    // The emptiness test has to come first, as back() on an empty vector is undefined. Waiting on
    // the last entry lets intermediate reports of the move pass.
    EXPECT_TRUE(Eventually([&] { return !events.placements.empty() && events.placements.back() == moved; }));
    EXPECT_EQ(desktop.MainWindowPlacement(), moved);
}

// The smallest size is the frame's, as the program measures a placement.
TEST_F(QtDesktopPlacement, TheSmallestFrameIsAsSmallAsTheProgramAsked) {
    // With the minimum of 601 by 400 the placement below is {30, 40, 631, 440}.
    const Size smallest = ProgramMainWindow().minimumSize;
    const Placement placed{{30, 40, 30 + smallest.cx, 40 + smallest.cy}, ShowState::Normal};
    Make(placed);
    EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; }));
    EXPECT_EQ(desktop.mainWindow()->frameGeometry().size(), QSize(smallest.cx, smallest.cy));

    // Asks for 551 by 350, 50 short each way. The expected answer is still the earlier placement,
    // so the size is held at the minimum while the corner stays at (30, 40).
    desktop.PlaceMainWindow({{30, 40, 30 + smallest.cx - 50, 40 + smallest.cy - 50}, ShowState::Normal});
    EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; })) << "no smaller";
}

TEST_F(QtDesktopPlacement, AFrameOffTheScreenIsBroughtOntoIt) {
    // The frame starts 4 pixels left of and 28 above the origin, so its right edge is 636 and its
    // bottom 452. Checking the size as well means it has to be shifted and not cut; that needs a
    // screen area of at least 640 by 480.
    Make({{-4, -28, -4 + 640, -28 + 480}, ShowState::Normal});
    const Placement shown = desktop.MainWindowPlacement();
    EXPECT_TRUE(Inside(shown.normal, ScreenArea()));
    EXPECT_EQ(shown.normal.right - shown.normal.left, 640);
    EXPECT_EQ(shown.normal.bottom - shown.normal.top, 480);
}

TEST_F(QtDesktopPlacement, AMaximisedWindowKeepsItsRestoredRectangle) {
    const Placement placed{{30, 40, 30 + 650, 40 + 500}, ShowState::Maximised};
    Make(placed);
    EXPECT_TRUE(desktop.mainWindow()->isMaximized());
    // The rectangle reported while maximised is the one the window restores to, not the area it
    // covers now.
    EXPECT_EQ(desktop.MainWindowPlacement(), placed);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so nothing on the window caps its size.
    EXPECT_EQ(desktop.mainWindow()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(QtDesktopFullScreen, CoversTheScreenAndLeavingItRestoresThePlacementBefore) {
    // Each state gets a new recorder and desktop, so neither the window nor the recorded
    // placements of the first turn reach the second. The trace tells which state failed.
    for (const ShowState state : {ShowState::Normal, ShowState::Maximised}) {
        SCOPED_TRACE(int(state));
        const Placement placed{{30, 40, 30 + 650, 40 + 500}, state};
        MainWindowDescription description = ProgramMainWindow();
        description.placement = placed;
        DesktopRecorder events;
        QtDesktop desktop(Program());
        ASSERT_TRUE(desktop.CreateMainWindow(description, events));
        desktop.ShowMainWindow();
        MainWindow& window = *desktop.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // what the window manager does on the way in

        desktop.SetFullScreen(true);
        EXPECT_TRUE(window.isFullScreen());
        // geometry() is the whole screen, where availableGeometry() leaves out panels and docks;
        // full screen has to cover those too.
        EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == window.screen()->geometry(); }))
            << "covers " << window.frameGeometry().width() << " x " << window.frameGeometry().height();
        EXPECT_EQ(desktop.MainWindowPlacement(), placed) << "the placement is the one leaving comes back to";
        // Someone who stores the last reported placement gets the restored rectangle and state,
        // never the full screen's. back() relies on at least one report having arrived by now.
        EXPECT_EQ(events.placements.back(), placed);

        desktop.SetFullScreen(false);
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; }));
        // One check serves both turns: leaving full screen has to give a maximised window back as
        // maximised and a normal one as normal.
        EXPECT_EQ(window.isMaximized(), state == ShowState::Maximised);
    }
}

// The program lays the board out before the window shows, for the size
// BoardSize gives then: already the full screen's, so nothing changes at the show.
TEST(QtDesktopFullScreen, AWindowMadeFullScreenShowsSoAtOnce) {
    DesktopRecorder events;
    QtDesktop desktop(Program());
    ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
    // Called between creating and showing, so it may only set the state; the next check would fail
    // if it showed the window itself.
    desktop.SetFullScreen(true);
    EXPECT_FALSE(desktop.mainWindow()->isVisible()) << "it shows when the program shows it";
    // Taken while the window is still hidden, then compared after the show. The two sizes being
    // equal and no resize being reported together prove that a layout made now stays valid.
    const Size before = desktop.BoardSize();
    desktop.ShowMainWindow();
    MainWindow& window = *desktop.mainWindow();
    EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == window.screen()->geometry(); }));
    EXPECT_EQ(desktop.MainWindowPlacement(), ProgramMainWindow().placement);
    EXPECT_EQ(desktop.BoardSize().cx, before.cx);
    EXPECT_EQ(desktop.BoardSize().cy, before.cy);
    EXPECT_EQ(events.resized, 0);
}
