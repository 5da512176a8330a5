// The main window on a screen of twice the density, beside the same window on
// an ordinary one: the board is laid out, painted, clicked, marked, framed by
// the keyboard and celebrated in device pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/flow.h"
#include "display/geometry.h"
#include "display/painter.h"
#include "shell/main_window.h"
#include "tests/shell/headless_shell.h"

namespace {

const TileIndex FIRST_PAIR_A{4, 10, 0}, FIRST_PAIR_B{6, 12, 0};  // the first hint pair of game 1

struct ShellAtDpi : HeadlessShell {
    explicit ShellAtDpi(int32_t dpi) {
        ScreenInfo screen = backend.Screen();
        screen.dpi = dpi;
        backend.SetScreen(screen);
        main = OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return MainWindowProc(shell, w, m, wp, lp); },
            WS_OVERLAPPEDWINDOW);
        if (!main) return;
        PrepareFaces(display);
        StartNewGame(game, 1);
        Pump();
    }
    void Pump() {
        Msg msg;
        while (ui.PeekMessage(msg)) ui.DispatchMessage(msg);
    }
    // Where a face lies in the window's client area.
    Rect Face(TileIndex t) const { return FaceRect(display.geometry, t); }
    // A press and release at a point of the client area in screen pixels, as
    // the desktop's pointer gives it: the device pixel at its top-left corner.
    void ClickAtScreenPixel(Point client) {
        const Rect origin = main->ScreenClientRect();
        const Point device = ui.ScreenToClient(main, {origin.left + client.x, origin.top + client.y});
        ui.OnUserMouse(main, WM_LBUTTONDOWN, device, MK_LBUTTON);
        ui.OnUserMouse(main, WM_LBUTTONUP, device, 0);
        Pump();
    }
    // The screen pixel that holds the face's centre.
    Point CentreInScreenPixels(TileIndex t) const {
        const Rect face = Face(t);
        const Point centre = ui.ClientToScreen(main, {(face.left + face.right) / 2, (face.top + face.bottom) / 2});
        const Rect origin = main->ScreenClientRect();
        return {centre.x - origin.left, centre.y - origin.top};
    }

    Window* main = nullptr;
};

class DenseScreenBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(ordinary.main, nullptr);
        ASSERT_NE(dense.main, nullptr);
    }
    ShellAtDpi ordinary{kScreenDpi};
    ShellAtDpi dense{2 * kScreenDpi};
};

}  // namespace

TEST_F(DenseScreenBoard, TheBoardIsLaidOutInTwiceThePixels) {
    EXPECT_EQ(dense.ui.GetWindowRect(dense.main).right, ordinary.ui.GetWindowRect(ordinary.main).right);
    const BoardGeometry& one = ordinary.display.geometry;
    const BoardGeometry& two = dense.display.geometry;
    EXPECT_EQ(two.boardWidth, 2 * one.boardWidth);
    EXPECT_EQ(two.boardHeight, 2 * one.boardHeight);  // the bars' heights are taken off at twice theirs
    EXPECT_EQ(two.originY + 1, 2 * (one.originY + 1));
    // The same sizes but for what the integer layout rounds away.
    for (const auto& [single, twice] :
         {std::pair{one.tileWidth, two.tileWidth}, {one.tileHeight, two.tileHeight}, {one.tileDepth, two.tileDepth}}) {
        EXPECT_GE(twice, 2 * single);
        EXPECT_LE(twice, 2 * single + 2);
    }
    // The faces are prepared at the device size, and the frame holds the whole screen at it.
    ASSERT_TRUE(dense.display.faces.preparedSheet);
    EXPECT_EQ(dense.display.faces.preparedSheet->width, 6 * (two.tileWidth + 1));
    ASSERT_TRUE(dense.display.frame);
    EXPECT_EQ(dense.display.frame->width, 2 * ordinary.display.frame->width);
    EXPECT_EQ(dense.display.frame->height, 2 * ordinary.display.frame->height);
    // The window's limits stay in screen pixels.
    EXPECT_EQ(dense.ui.GetTrackingLimits(dense.main).ptMaxTrackSize.x,
              ordinary.ui.GetTrackingLimits(ordinary.main).ptMaxTrackSize.x);
}

TEST_F(DenseScreenBoard, ClicksAtScreenPixelsTakeThePairUnderThem) {
    dense.ClickAtScreenPixel(dense.CentreInScreenPixels(FIRST_PAIR_A));
    ASSERT_TRUE(dense.game.hasSelection());
    EXPECT_EQ(dense.game.selectedTile(), FIRST_PAIR_A);
    dense.ClickAtScreenPixel(dense.CentreInScreenPixels(FIRST_PAIR_B));
    EXPECT_EQ(dense.game.tilesLeft(), 142u);
}

TEST_F(DenseScreenBoard, AMarkInvertsTheWholeDeviceFaceAndNothingElse) {
    const Picture before = dense.main->surface;
    dense.ClickAtScreenPixel(dense.CentreInScreenPixels(FIRST_PAIR_A));
    ASSERT_TRUE(dense.game.hasSelection());
    const Picture& after = dense.main->surface;
    ASSERT_EQ(after.width, before.width);
    Rect changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    int64_t count = 0;
    for (int32_t y = 0; y < after.height; ++y)
        for (int32_t x = 0; x < after.width; ++x) {
            if (after.at(x, y) == before.at(x, y)) continue;
            EXPECT_EQ(after.at(x, y), ~before.at(x, y) & 0xFFFFFF) << x << "," << y;
            changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
            ++count;
        }
    // Inside the mark's one-pixel border, within the face's own device pixels.
    const Rect face = dense.Face(FIRST_PAIR_A);
    EXPECT_EQ(changed.left, face.left + 2);
    EXPECT_EQ(changed.top, face.top + 2);
    EXPECT_EQ(changed.right, face.right - 2);
    EXPECT_EQ(changed.bottom, face.bottom - 2);
    EXPECT_EQ(count, int64_t(face.right - face.left - 4) * (face.bottom - face.top - 4));
}

TEST_F(DenseScreenBoard, TheKeyboardsRingFramesTheDeviceFace) {
    dense.ui.OnUserKey(dense.main, WM_KEYDOWN, VK_RIGHT, 0, {});
    dense.Pump();
    ASSERT_TRUE(dense.shell.focus.shown);
    const Rect face = dense.Face(dense.shell.focus.tile);
    const Picture& s = dense.main->surface;
    // Three bands, as on a face of this size on any screen: black, bright, black.
    for (const auto& [inset, colour] : {std::pair{0, 0x000000u}, {1, 0xFFC800u}, {2, 0x000000u}}) {
        EXPECT_EQ(s.at(face.left + inset, face.top + inset), colour) << inset;
        EXPECT_EQ(s.at(face.right - 1 - inset, face.bottom - 1 - inset), colour) << inset;
    }
}

TEST_F(DenseScreenBoard, FireworksFillTheDeviceBoardArea) {
    TakeUpGame(dense.game, {.gameNumber = 1});  // a cleared board
    ASSERT_EQ(dense.game.state(), GameState::Fireworks);
    dense.Pump();
    const BoardGeometry& g = dense.display.geometry;
    const Rect area = BoardArea(g);
    // The rockets rise from the bottom centre of the device area, below where
    // the screen pixels' board would end.
    for (int tick = 0; tick < 3; ++tick) dense.ui.SendMessage(dense.main, WM_TIMER, FIREWORKS_TIMER, 0);
    const TParticle& spark = dense.shell.fireworks[0].particles[0];
    const std::optional<PixelPos> at = SparkPixel(spark.x, spark.y, area);
    ASSERT_TRUE(at.has_value());
    EXPECT_GT(at->y, ordinary.display.geometry.originY + ordinary.display.geometry.boardHeight);
    EXPECT_NE(dense.main->surface.at(at->x, at->y), 0x000000u);
}

TEST_F(DenseScreenBoard, MovingToTheDenseScreenLaysOutAndPaintsAsIfStartedThere) {
    ordinary.main->invalid.reset();
    ordinary.ui.OnUserDpiChange(ordinary.main, 2 * kScreenDpi);
    ASSERT_TRUE(ordinary.display.frame);
    EXPECT_EQ(ordinary.display.frame->width, dense.display.frame->width);
    EXPECT_EQ(ordinary.display.frame->height, dense.display.frame->height);
    const BoardGeometry& moved = ordinary.display.geometry;
    const BoardGeometry& there = dense.display.geometry;
    EXPECT_EQ(moved.boardWidth, there.boardWidth);
    EXPECT_EQ(moved.boardHeight, there.boardHeight);
    EXPECT_EQ(moved.originY, there.originY);
    EXPECT_EQ(moved.tileWidth, there.tileWidth);
    EXPECT_EQ(moved.tileHeight, there.tileHeight);
    ASSERT_TRUE(ordinary.display.faces.preparedSheet);
    EXPECT_EQ(ordinary.display.faces.preparedSheet->width, dense.display.faces.preparedSheet->width);
    ordinary.Pump();
    dense.ui.InvalidateRect(dense.main, nullptr, true);
    dense.Pump();
    // The board area alike, pixel for pixel; what lies under the bars is theirs.
    const Picture& a = ordinary.main->surface;
    const Picture& b = dense.main->surface;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int64_t differing = 0;
    for (int32_t y = there.originY; y < there.originY + there.boardHeight; ++y)
        for (int32_t x = 0; x < there.boardWidth; ++x) differing += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differing, 0);
}
