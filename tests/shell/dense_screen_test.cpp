// The main window on a screen of twice the density, beside the same window on
// an ordinary one: the board is laid out, painted, clicked, marked, framed by
// the keyboard and celebrated in device pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/flow.h"
#include "display/geometry.h"
#include "display/sparks.h"
#include "platform/templates/styles.h"
#include "tests/shell/headless_shell.h"

namespace {

const TileIndex FIRST_PAIR_A{4, 10, 0}, FIRST_PAIR_B{6, 12, 0};  // the first hint pair of game 1

struct ShellAtDpi : HeadlessShell {
    explicit ShellAtDpi(int32_t dpi) {
        ScreenInfo screen = desktop.Screen();
        screen.dpi = dpi;
        desktop.SetScreen(screen);
        opened = OpenMainWindow();
        if (!opened) return;
        StartNewGame(game, 1);
        KeepTimersInStep(shell);
    }
    Rect Face(TileIndex t) const { return FaceRect(display.geometry, t); }

    bool opened = false;
};

class DenseScreenBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordinary.opened);
        ASSERT_TRUE(dense.opened);
    }
    void TearDown() override {
        for (ShellAtDpi* shown : {&ordinary, &dense})
            for (const std::string& failure : shown->desktop.Seen().failures) ADD_FAILURE() << failure;
    }
    ShellAtDpi ordinary{kScreenDpi};
    ShellAtDpi dense{2 * kScreenDpi};
};

}  // namespace

TEST_F(DenseScreenBoard, TheBoardIsLaidOutInTwiceThePixels) {
    // The window's place and limits stay in screen pixels.
    EXPECT_EQ(dense.desktop.Window().placement, ordinary.desktop.Window().placement);
    EXPECT_EQ(dense.desktop.Window().minimumSize.cx, ordinary.desktop.Window().minimumSize.cx);
    EXPECT_EQ(dense.desktop.Window().minimumSize.cy, ordinary.desktop.Window().minimumSize.cy);
    const BoardGeometry& one = ordinary.display.geometry;
    const BoardGeometry& two = dense.display.geometry;
    EXPECT_EQ(two.boardWidth, 2 * one.boardWidth);
    EXPECT_EQ(two.boardHeight, 2 * one.boardHeight);  // the bars' heights are taken off at twice theirs
    EXPECT_EQ(two.originY, 0);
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
    ASSERT_TRUE(ordinary.display.frame);
    EXPECT_EQ(dense.display.frame->width, 2 * ordinary.display.frame->width);
    EXPECT_EQ(dense.display.frame->height, 2 * ordinary.display.frame->height);
    // And the board widget's pixels are the board's.
    EXPECT_EQ(dense.desktop.Board().width, two.boardWidth);
    EXPECT_EQ(dense.desktop.Board().height, two.boardHeight);
}

TEST_F(DenseScreenBoard, ClicksAtDevicePixelsTakeThePairUnderThem) {
    // Where the face would be in screen pixels is another tile's.
    dense.desktop.Click(ordinary.FaceCentre(FIRST_PAIR_A));
    EXPECT_NE(dense.game.selectedTile(), FIRST_PAIR_A);
    dense.desktop.Click(dense.FaceCentre(FIRST_PAIR_A));
    ASSERT_TRUE(dense.game.hasSelection());
    EXPECT_EQ(dense.game.selectedTile(), FIRST_PAIR_A);
    dense.desktop.Click(dense.FaceCentre(FIRST_PAIR_B));
    EXPECT_EQ(dense.game.tilesLeft(), 142u);
}

TEST_F(DenseScreenBoard, AMarkInvertsTheWholeDeviceFaceAndNothingElse) {
    const Picture before = dense.desktop.Board();
    dense.desktop.Click(dense.FaceCentre(FIRST_PAIR_A));
    ASSERT_TRUE(dense.game.hasSelection());
    const Picture& after = dense.desktop.Board();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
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
    EXPECT_EQ(changed, (Rect{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2}));
    EXPECT_EQ(count, int64_t(face.right - face.left - 4) * (face.bottom - face.top - 4));
}

TEST_F(DenseScreenBoard, TheKeyboardsRingFramesTheDeviceFace) {
    dense.desktop.Key({VK_RIGHT});
    ASSERT_TRUE(dense.shell.focus.shown);
    const Rect face = dense.Face(dense.shell.focus.tile);
    const Picture& s = dense.desktop.Board();
    // Three bands, as on a face of this size on any screen: black, bright, black.
    for (const auto& [inset, colour] : {std::pair{0, 0x000000u}, {1, 0xFFC800u}, {2, 0x000000u}}) {
        EXPECT_EQ(s.at(face.left + inset, face.top + inset), colour) << inset;
        EXPECT_EQ(s.at(face.right - 1 - inset, face.bottom - 1 - inset), colour) << inset;
    }
}

TEST_F(DenseScreenBoard, FireworksFillTheDeviceBoardArea) {
    TakeUpGame(dense.game, {.gameNumber = 1});  // a cleared board
    ASSERT_EQ(dense.game.state(), GameState::Fireworks);
    KeepTimersInStep(dense.shell);
    // The rockets rise from the bottom centre of the device area, below where
    // the screen pixels' board would end.
    for (int tick = 0; tick < 3; ++tick) ASSERT_TRUE(dense.desktop.FireTimer(FIREWORKS_TIMER));
    const TParticle& spark = dense.shell.fireworks[0].particles[0];
    const std::optional<PixelPos> at = SparkPixel(spark.x, spark.y, BoardArea(dense.display.geometry));
    ASSERT_TRUE(at.has_value());
    EXPECT_GT(at->y, ordinary.display.geometry.boardHeight);
    EXPECT_NE(dense.desktop.Board().at(at->x, at->y), 0x000000u);
}

TEST_F(DenseScreenBoard, MovingToTheDenseScreenLaysOutAndPaintsAsIfStartedThere) {
    ScreenInfo screen = ordinary.desktop.Screen();
    screen.dpi = 2 * kScreenDpi;
    ordinary.desktop.SetScreen(screen);
    ASSERT_TRUE(ordinary.display.frame);
    EXPECT_EQ(ordinary.display.frame->width, dense.display.frame->width);
    EXPECT_EQ(ordinary.display.frame->height, dense.display.frame->height);
    const BoardGeometry& moved = ordinary.display.geometry;
    const BoardGeometry& there = dense.display.geometry;
    EXPECT_EQ(moved.boardWidth, there.boardWidth);
    EXPECT_EQ(moved.boardHeight, there.boardHeight);
    EXPECT_EQ(moved.originX, there.originX);
    EXPECT_EQ(moved.tileWidth, there.tileWidth);
    EXPECT_EQ(moved.tileHeight, there.tileHeight);
    EXPECT_EQ(moved.tileDepth, there.tileDepth);
    ASSERT_TRUE(ordinary.display.faces.preparedSheet);
    EXPECT_EQ(ordinary.display.faces.preparedSheet->width, dense.display.faces.preparedSheet->width);
    // The board alike, pixel for pixel.
    const Picture& a = ordinary.desktop.Board();
    const Picture& b = dense.desktop.Board();
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int64_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    EXPECT_EQ(differing, 0);
}
