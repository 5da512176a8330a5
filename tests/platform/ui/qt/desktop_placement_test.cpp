// Where the Qt desktop's main window is: placements round-trip, land on a
// screen, survive maximising and full screen; and the rule that brings a
// stored frame onto a screen.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/on_screen.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"

namespace {

Rect ScreenArea() {
    const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class QtDesktopPlacement : public ::testing::Test {
protected:
    void Make(const Placement& placement) {
        MainWindowSpec spec = ProgramMainWindow();
        spec.placement = placement;
        ASSERT_TRUE(desktop.CreateMainWindow(spec, events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
        QCoreApplication::processEvents();
    }
    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

}  // namespace

TEST_F(QtDesktopPlacement, APlacementOnTheScreenComesBackAsItWasGiven) {
    const Placement placed{{30, 40, 30 + 650, 40 + 500}, ShowState::Normal};
    Make(placed);
    EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; }));
    const QRect frame = desktop.mainWindow()->frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(30, 40));
    EXPECT_EQ(frame.size(), QSize(650, 500));

    const Placement moved{{60, 20, 60 + 620, 20 + 480}, ShowState::Normal};
    desktop.PlaceMainWindow(moved);
    EXPECT_TRUE(Eventually([&] { return !events.placements.empty() && events.placements.back() == moved; }));
    EXPECT_EQ(desktop.MainWindowPlacement(), moved);
}

TEST_F(QtDesktopPlacement, AFrameOffTheScreenIsBroughtOntoIt) {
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
    EXPECT_EQ(desktop.MainWindowPlacement(), placed);
    EXPECT_EQ(desktop.mainWindow()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(QtDesktopFullScreen, CoversTheScreenAndLeavingItRestoresThePlacementBefore) {
    for (const ShowState state : {ShowState::Normal, ShowState::Maximised}) {
        SCOPED_TRACE(int(state));
        const Placement placed{{30, 40, 30 + 650, 40 + 500}, state};
        MainWindowSpec spec = ProgramMainWindow();
        spec.placement = placed;
        DesktopRecorder events;
        QtDesktop desktop(Program());
        ASSERT_TRUE(desktop.CreateMainWindow(spec, events));
        desktop.ShowMainWindow();
        MainWindow& window = *desktop.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // what the window manager does on the way in

        desktop.SetFullScreen(true);
        EXPECT_TRUE(window.isFullScreen());
        EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == window.screen()->geometry(); }))
            << "covers " << window.frameGeometry().width() << " x " << window.frameGeometry().height();
        EXPECT_EQ(desktop.MainWindowPlacement(), placed) << "the placement is the one leaving comes back to";
        EXPECT_EQ(events.placements.back(), placed);

        desktop.SetFullScreen(false);
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_TRUE(Eventually([&] { return desktop.MainWindowPlacement() == placed; }));
        EXPECT_EQ(window.isMaximized(), state == ShowState::Maximised);
    }
}

TEST(QtDesktopFullScreen, AWindowMadeFullScreenShowsSoAtOnce) {
    DesktopRecorder events;
    QtDesktop desktop(Program());
    ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
    desktop.SetFullScreen(true);
    EXPECT_FALSE(desktop.mainWindow()->isVisible()) << "it shows when the program shows it";
    desktop.ShowMainWindow();
    MainWindow& window = *desktop.mainWindow();
    EXPECT_TRUE(Eventually([&] { return window.frameGeometry() == window.screen()->geometry(); }));
    EXPECT_EQ(desktop.MainWindowPlacement(), ProgramMainWindow().placement);
}

TEST(BroughtOnScreen, MovesAndCutsAFrameOntoTheWorkAreaItOverlapsMost) {
    const Rect left{0, 0, 1000, 700}, right{1000, 0, 2600, 1200};
    const Rect areas[] = {left, right};
    struct Case {
        const char* what;
        Rect frame;
        Rect shown;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 700, 600}, {100, 100, 700, 600}},
        {"a title bar above the top", {-4, -28, 636, 452}, {0, 0, 640, 480}},
        {"past the bottom right", {800, 500, 1100, 800}, {700, 400, 1000, 700}},
        {"mostly on the right screen", {1500, 1000, 2100, 1400}, {1500, 800, 2100, 1200}},
        {"on no screen: the first", {5000, 5000, 5600, 5400}, {400, 300, 1000, 700}},
        {"larger than the screen", {-50, -50, 1200, 900}, {0, 0, 1000, 700}},
        {"empty: the minimum", {10, 10, 10, 10}, {10, 10, 611, 410}},
        {"anything at all", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {1000, 0, 2600, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BroughtOnScreen(c.frame, areas, {601, 400}), c.shown);
    }
    EXPECT_EQ(BroughtOnScreen({-9, -9, 5, 5}, {}, {601, 400}), (Rect{-9, -9, 5, 5}));
}
