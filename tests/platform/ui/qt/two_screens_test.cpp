// A window moved between two offscreen screens side by side, an ordinary one
// on the left and one of twice the density on the right: its client area
// follows the screen's density, its place stays in screen pixels.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/platform/ui/qt/bare_surface.h"
#include "tests/platform/ui/qt/pump.h"
#include "tests/platform/ui/qt/surface_shot.h"

namespace {

using TwoScreens = BareSurface;

}  // namespace

// What the test stands on: an ordinary screen and, right of it, one twice as dense.
TEST(TwoQtScreens, AreOrdinaryAndTwiceAsDense) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens()[0]->devicePixelRatio(), 1.0);
    EXPECT_EQ(QGuiApplication::screens()[1]->devicePixelRatio(), 2.0);
}

// A placement is brought onto whichever screen it fits, not only the primary one.
TEST_F(TwoScreens, EveryScreensWorkAreaIsKnownThePrimaryFirst) {
    const std::vector<Rect> areas = ui.GetWorkAreas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0], ui.GetWorkArea());
    EXPECT_EQ(areas[0].left, 0);
    EXPECT_EQ(areas[1].left, 1024);
    EXPECT_EQ(areas[1].right, 1024 + 1024 / 2);  // in screen pixels, of which it has half as many
}

TEST_F(TwoScreens, TheClientAreaFollowsTheDensityOfTheScreenItIsOn) {
    Window* window = demo.window();
    EXPECT_EQ(window->dpi, 96);
    const int32_t ordinaryWidth = window->surface.width;
    EXPECT_EQ(ordinaryWidth, Surface()->width());

    // As a window manager places it; a move of the widget alone keeps the
    // offscreen platform's window on its screen.
    const QRect right = QGuiApplication::screens()[1]->geometry();
    Frame()->windowHandle()->setGeometry(QRect(QPoint(right.left() + 10, right.top() + 10), Frame()->size()));
    ASSERT_TRUE(PumpUntil(ui, [&] { return window->dpi == 192 && !ui.HasPendingMessages(); }));
    EXPECT_EQ(window->surface.width, 2 * Surface()->width());
    EXPECT_EQ(window->surface.height, 2 * Surface()->height());
    EXPECT_EQ(demo.sizes.back().cx, window->surface.width);
    EXPECT_EQ(ui.GetWindowRect(window).left, right.left() + 10 - window->frame.left);
    // Painted again at the new density, and shown one to one.
    const QImage shot = Surface()->grab().toImage();
    EXPECT_EQ(PixelsDiffering(shot, window->surface, kDemoPaintRect), 0);
    EXPECT_EQ(shot.pixel(kDemoPaintRect.left, kDemoPaintRect.top) & 0xFFFFFF, kDemoPaintColor);

    Frame()->windowHandle()->setGeometry(QRect(QPoint(100, 100), Frame()->size()));
    ASSERT_TRUE(PumpUntil(ui, [&] { return window->dpi == 96 && !ui.HasPendingMessages(); }));
    EXPECT_EQ(window->surface.width, ordinaryWidth);
    EXPECT_EQ(demo.sizes.back().cx, ordinaryWidth);
}
