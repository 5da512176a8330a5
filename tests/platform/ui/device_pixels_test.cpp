// A top-level window on a screen of twice the density: its client area is in
// device pixels, while window rectangles, bars and screen points stay in
// screen pixels, through the headless backend.
#include <gtest/gtest.h>

#include <optional>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/demo_window.h"

namespace {

class DenseScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SetDpi(2 * kScreenDpi);
        demo.emplace(ui);
        ASSERT_NE(demo->window(), nullptr);
    }
    void SetDpi(int32_t dpi) {
        ScreenInfo screen = backend.Screen();
        screen.dpi = dpi;
        backend.SetScreen(screen);
    }
    // A second top-level window of a plain class at the backend's density now.
    Window* OpenPlainWindow(int32_t x, int32_t y) {
        WindowClass plain;
        plain.name = "plain";
        plain.procedure = [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) {
            return ui.DefWindowProc(w, m, wp, lp);
        };
        ui.RegisterClass(plain);
        return ui.CreateWindow("plain", "", WS_OVERLAPPEDWINDOW, x, y, 200, 200, nullptr, std::nullopt);
    }

    ProgramModule program{std::span<const EmbeddedResource>{}};
    HeadlessBackend backend;
    Ui ui{backend, program};
    std::optional<DemoWindow> demo;
};

// 640 x 480 at (100, 100): 4 px of frame each side, caption and menu 19 px each.
constexpr Rect kScreenClient{104, 142, 736, 576};

}  // namespace

TEST_F(DenseScreen, TheClientAreaHasTwiceThePixelsAndTheRestStaysInScreenPixels) {
    Window* window = demo->window();
    EXPECT_EQ(ui.GetDpiForWindow(window), 192);
    const Rect client = ui.GetClientRect(window);
    EXPECT_EQ(client.right, 2 * 632);
    EXPECT_EQ(client.bottom, 2 * 434);
    EXPECT_EQ(window->surface.width, client.right);
    EXPECT_EQ(window->surface.height, client.bottom);
    ASSERT_FALSE(demo->sizes.empty());
    EXPECT_EQ(demo->sizes.back().cx, 2 * 632);
    EXPECT_EQ(demo->sizes.back().cy, 2 * 434);

    const Rect placed = ui.GetWindowRect(window);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.right, 740);
    EXPECT_EQ(placed.bottom, 580);
    const Rect onScreen = window->ScreenClientRect();
    EXPECT_EQ(onScreen.left, kScreenClient.left);
    EXPECT_EQ(onScreen.top, kScreenClient.top);
    EXPECT_EQ(onScreen.right, kScreenClient.right);
    EXPECT_EQ(onScreen.bottom, kScreenClient.bottom);

    // The bars keep their screen heights and lie over the client's device pixels at twice them.
    const Rect toolbar = ui.GetWindowRect(demo->toolbar());
    const Rect statusBar = ui.GetWindowRect(demo->statusBar());
    EXPECT_EQ(toolbar.bottom - toolbar.top, 26);
    EXPECT_EQ(toolbar.right - toolbar.left, 632);
    EXPECT_EQ(ui.ScreenToClient(window, {toolbar.left, toolbar.bottom}).y, 52);
    EXPECT_EQ(ui.ScreenToClient(window, {statusBar.left, statusBar.top}).y, 2 * 434 - 40);
    EXPECT_EQ(ui.ScreenToClient(window, {statusBar.right, statusBar.bottom}).x, client.right);
    EXPECT_EQ(ui.ScreenToClient(window, {statusBar.right, statusBar.bottom}).y, client.bottom);
    // So is every window but a top-level one.
    EXPECT_EQ(ui.GetDpiForWindow(demo->toolbar()), kScreenDpi);
}

TEST_F(DenseScreen, ScreenAndClientPointsConvertBothWays) {
    Window* window = demo->window();
    struct Case {
        Point screen;
        Point client;  // the device pixel a screen pixel's corner falls on
    };
    const Case cases[] = {
        {{104, 142}, {0, 0}},
        {{105, 143}, {2, 2}},
        {{100, 100}, {-8, -84}},
        {{736, 576}, {1264, 868}},
    };
    for (const Case& c : cases) {
        const Point client = ui.ScreenToClient(window, c.screen);
        EXPECT_EQ(client.x, c.client.x) << c.screen.x;
        EXPECT_EQ(client.y, c.client.y) << c.screen.y;
        const Point back = ui.ClientToScreen(window, c.client);
        EXPECT_EQ(back.x, c.screen.x);
        EXPECT_EQ(back.y, c.screen.y);
    }
    // Both device pixels of a screen pixel, and the one before it, on either side of the client's edge.
    EXPECT_EQ(ui.ClientToScreen(window, {3, 3}).x, 105);
    EXPECT_EQ(ui.ClientToScreen(window, {-1, -1}).x, 103);
    EXPECT_EQ(ui.ClientToScreen(window, {-2, -2}).y, 141);
    EXPECT_EQ(ui.ClientToScreen(nullptr, {5, 6}).x, 5);  // no window: unchanged
}

TEST(ScaleForDpi, RoundsAsMulDivAndStaysInRange) {
    struct Case {
        int32_t value, dpi, scaled;
    };
    const Case cases[] = {
        {7, 96, 7},   {7, 192, 14},
        {7, 144, 11}, {-7, 144, -11},
        {5, 120, 6},  {0, 288, 0},
        {1, 1, 0},    {INT32_MAX, 192, INT32_MAX},
        {-3, 96, -3}, {INT32_MIN, 192, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

TEST_F(DenseScreen, TheCaptureGetsTheMouseInItsOwnDevicePixels) {
    Window* dense = demo->window();
    SetDpi(kScreenDpi);
    Window* plain = OpenPlainWindow(0, 0);  // client at (4, 23), in screen pixels
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->dpi, kScreenDpi);
    EXPECT_EQ(ui.GetClientRect(plain).right, 192);
    Msg msg;
    while (ui.PeekMessage(msg)) {
    }

    ui.SetCapture(dense);
    ui.OnUserMouse(plain, WM_MOUSEMOVE, {110, 140}, 0);  // screen (114, 163)
    ASSERT_TRUE(ui.PeekMessage(msg));
    EXPECT_EQ(msg.hwnd, dense);
    EXPECT_EQ(int16_t(LOWORD(uintptr_t(msg.lParam))), 2 * (114 - 104));
    EXPECT_EQ(int16_t(HIWORD(uintptr_t(msg.lParam))), 2 * (163 - 142));

    ui.ReleaseCapture();
    ui.SetCapture(plain);
    ui.OnUserMouse(dense, WM_MOUSEMOVE, {21, 41}, 0);  // the screen pixel (114, 162)
    ASSERT_TRUE(ui.PeekMessage(msg));
    EXPECT_EQ(msg.hwnd, plain);
    EXPECT_EQ(int16_t(LOWORD(uintptr_t(msg.lParam))), 110);
    EXPECT_EQ(int16_t(HIWORD(uintptr_t(msg.lParam))), 139);
}

TEST_F(DenseScreen, MovingToAnOrdinaryScreenResizesTheClientAreaAndRepaintsIt) {
    Window* window = demo->window();
    window->invalid.reset();
    const size_t sizesBefore = demo->sizes.size();
    ui.OnUserDpiChange(window, kScreenDpi);
    EXPECT_EQ(window->dpi, kScreenDpi);
    EXPECT_EQ(window->surface.width, 632);
    EXPECT_EQ(window->surface.height, 434);
    ASSERT_EQ(demo->sizes.size(), sizesBefore + 1);
    EXPECT_EQ(demo->sizes.back().cx, 632);
    ASSERT_TRUE(window->invalid.has_value());
    EXPECT_EQ(window->invalid->right, 632);
    EXPECT_EQ(window->invalid->bottom, 434);
    EXPECT_EQ(ui.GetWindowRect(window).right, 740);
    EXPECT_EQ(window->ScreenClientRect().bottom, kScreenClient.bottom);

    // The same density, a broken one, or a window that is not top-level change nothing.
    ui.OnUserDpiChange(window, kScreenDpi);
    ui.OnUserDpiChange(window, 0);
    ui.OnUserDpiChange(window, -192);
    ui.OnUserDpiChange(demo->statusBar(), 192);
    ui.OnUserDpiChange(nullptr, 192);
    EXPECT_EQ(demo->sizes.size(), sizesBefore + 1);
    EXPECT_EQ(window->surface.width, 632);
    EXPECT_EQ(demo->statusBar()->dpi, kScreenDpi);
}

TEST_F(DenseScreen, AMinimisedWindowHasNoClientPixelsAndComesBackAtTheDensity) {
    Window* window = demo->window();
    ui.ShowWindow(window, SW_SHOWMINIMIZED);
    EXPECT_EQ(window->surface.width, 0);
    EXPECT_EQ(demo->sizes.back().cx, 0);
    ui.ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(window->surface.width, 2 * 632);
    EXPECT_EQ(demo->sizes.back().cy, 2 * 434);
}
