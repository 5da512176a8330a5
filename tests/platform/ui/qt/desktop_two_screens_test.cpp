// The Qt desktop's board moved between two offscreen screens side by side,
// an ordinary one on the left and one of twice the density on the right: its
// surface follows the screen's density and the program hears of it.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"

TEST(QtDesktopTwoScreens, TheBoardsSurfaceFollowsTheDensityOfTheScreenItIsOn) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    DesktopRecorder events;
    QtDesktop desktop(Program());
    ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
    desktop.ShowMainWindow();
    MainWindow& window = *desktop.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const Size ordinary = desktop.BoardSize();
    EXPECT_EQ(desktop.BoardDpi(), 96);

    // As a window manager places it; a move of the widget alone keeps the
    // offscreen platform's window on its screen.
    const QRect right = QGuiApplication::screens()[1]->geometry();
    const int resizedBefore = events.resized;
    window.windowHandle()->setGeometry(QRect(right.topLeft() + QPoint(10, 10), window.size()));
    ASSERT_TRUE(Eventually([&] { return desktop.BoardDpi() == 192 && events.resized > resizedBefore; }));
    EXPECT_EQ(desktop.BoardSize().cx, 2 * ordinary.cx);
    EXPECT_EQ(desktop.Screen().dpi, 192);

    window.windowHandle()->setGeometry(QRect(QPoint(100, 100), window.size()));
    ASSERT_TRUE(Eventually([&] { return desktop.BoardDpi() == 96; }));
}
