// The Qt desktop's board on a screen of twice the density (Qt's own scale of
// 2, set by the tests' main): the surface holds the device pixels and is
// shown one to one, the pointer arrives in them, an area to repaint is one
// of them, and a screen reader gets the parts in screen pixels.
#include <QAccessible>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/qt/board_widget.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "tests/platform/ui/qt/desktop_recorder.h"
#include "tests/platform/ui/qt/surface_shot.h"

namespace {

class DenseQtDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        ASSERT_TRUE(desktop.CreateMainWindow(ProgramMainWindow(), events));
        desktop.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.mainWindow()));
        QCoreApplication::processEvents();
    }
    BoardWidget& board() { return desktop.mainWindow()->board(); }

    DesktopRecorder events;
    QtDesktop desktop{Program()};
};

}  // namespace

TEST_F(DenseQtDesktop, TheSurfaceHoldsTheDevicePixelsAndIsShownOneToOne) {
    EXPECT_EQ(desktop.BoardDpi(), 192);
    const Size size = desktop.BoardSize();
    EXPECT_EQ(size.cx, 2 * board().width());
    EXPECT_EQ(size.cy, 2 * board().height());
    const QImage shot = board().grab().toImage();
    ASSERT_EQ(shot.size(), QSize(size.cx, size.cy));
    int64_t differing = 0;
    for (int32_t y = 0; y < size.cy; ++y)
        for (int32_t x = 0; x < size.cx; ++x) differing += (shot.pixel(x, y) & 0xFFFFFF) != BoardPattern(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(PixelsNotOpaque(board()), 0);
}

TEST_F(DenseQtDesktop, APressAtAScreenPixelArrivesAtItsFirstDevicePixel) {
    QTest::mouseClick(&board(), Qt::LeftButton, {}, QPoint(40, 50));
    ASSERT_FALSE(events.mice.empty());
    EXPECT_EQ(events.mice.front().point.x, 80);
    EXPECT_EQ(events.mice.front().point.y, 100);
}

TEST_F(DenseQtDesktop, AnAreaOfOddDevicePixelsIsPaintedWhole) {
    events.painted.clear();
    desktop.UpdateBoard({11, 21, 13, 22});
    QCoreApplication::processEvents();
    ASSERT_FALSE(events.painted.empty());
    const Rect& painted = events.painted.front();
    EXPECT_TRUE(painted.left <= 11 && painted.top <= 21 && painted.right >= 13 && painted.bottom >= 22);
    EXPECT_EQ(painted, (Rect{10, 20, 14, 22})) << "the whole screen pixels that hold it";
}

TEST_F(DenseQtDesktop, AScreenReaderIsToldOfThePartsInScreenPixels) {
    AccessibleParts parts;
    parts.parts.push_back({7, "Бамбук 3", "", Rect{80, 100, 180, 260}, false});
    desktop.SetBoardAccessible(parts);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&board())->child(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect(), QRect(board().mapToGlobal(QPoint(40, 50)), QSize(50, 80)));
}
