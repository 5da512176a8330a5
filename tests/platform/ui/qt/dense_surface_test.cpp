// The Qt backend on a screen of twice the density (Qt's own scale of 2, set
// by the tests' main): the window's surface holds the device pixels and is
// shown one to one, the pointer arrives in them, and a screen reader is told
// of the parts in screen pixels.
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include "tests/platform/ui/qt/bare_surface.h"
#include "tests/platform/ui/qt/pump.h"
#include "tests/platform/ui/qt/surface_shot.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(5);

using DenseQtSurface = BareSurface;

}  // namespace

// What every test here stands on: Qt scales the whole screen by two.
TEST(DenseQtScreen, HasTwoDevicePixelsToEachOfItsOwn) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

TEST_F(DenseQtSurface, TheSurfaceHoldsTheDevicePixelsAndIsShownOneToOne) {
    Window* window = demo.window();
    EXPECT_EQ(window->dpi, 192);
    ASSERT_EQ(window->surface.width, 2 * Surface()->width());
    ASSERT_EQ(window->surface.height, 2 * Surface()->height());
    ASSERT_FALSE(demo.sizes.empty());
    EXPECT_EQ(demo.sizes.back().cx, window->surface.width);

    // Detail no screen pixel could hold: every device pixel differs from its neighbours.
    for (int32_t y = 0; y < window->surface.height; ++y)
        for (int32_t x = 0; x < window->surface.width; ++x)
            window->surface.at(x, y) =
                ((x + y) % 2 ? 0xFFFFFF : 0x000000) ^ (uint32_t(x * 0x010203 ^ y * 0x030105) & 0x3F3F3F);
    ui.ReleaseDC(window, ui.GetDC(window));
    const QPixmap grabbed = Surface()->grab();
    EXPECT_EQ(grabbed.devicePixelRatio(), 2.0);
    const QImage shot = grabbed.toImage();
    ASSERT_EQ(shot.size(), QSize(window->surface.width, window->surface.height));
    EXPECT_EQ(PixelsDiffering(shot, window->surface, {0, 0, shot.width(), shot.height()}), 0);
    EXPECT_EQ(PixelsNotOpaque(*Surface()), 0);
}

TEST_F(DenseQtSurface, APressAtAScreenPixelArrivesAtItsFirstDevicePixel) {
    QTest::mousePress(Surface(), Qt::RightButton, {}, QPoint(40, 50));
    Msg msg{};
    bool pressed = false;
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (!pressed && std::chrono::steady_clock::now() < giveUp) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (!pressed && ui.PeekMessage(msg)) pressed = msg.message == WM_RBUTTONDOWN;
    }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(msg.hwnd, demo.window());
    EXPECT_EQ(LOWORD(uintptr_t(msg.lParam)), 80);
    EXPECT_EQ(HIWORD(uintptr_t(msg.lParam)), 100);
    QTest::mouseRelease(Surface(), Qt::RightButton, {}, QPoint(40, 50));
}

TEST_F(DenseQtSurface, AScreenReaderIsToldOfThePartsInScreenPixels) {
    AccessibleParts parts;
    parts.parts.push_back({7, "Бамбук 3", "", Rect{80, 100, 180, 260}, false});
    ui.SetAccessibleParts(demo.window(), parts);
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(Surface());
    ASSERT_NE(surface, nullptr);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < surface->childCount(); ++i)
        if (QAccessibleInterface* c = surface->child(i); c && c->role() == QAccessible::ListItem) item = c;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect(), QRect(Surface()->mapToGlobal(QPoint(40, 50)), QSize(50, 80)));
}
