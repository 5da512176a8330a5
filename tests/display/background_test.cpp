/*
 * Checks what fills the board area behind the tiles: the plain colour, the built-in picture, a
 * JPEG from a file or the end picture. A test puts its choices in the settings before Start,
 * because the display loads its picture while starting. Show then paints an empty board into the
 * window's surface, where sampled pixels are compared, while Paint repaints the display's own
 * frame, which the last test compares pixel by pixel. Later changes go through the load functions,
 * the settings or the game state, each followed by a new repaint.
 */
#include "display/background.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "display/painter.h"
#include "display_fixture.h"
#include "platform/gdi/blit.h"
#include "tests/display/board_pixels.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

constexpr COLORREF kGreenRef = 0x00A000;  // COLORREF: red in the low byte

// Adds a background colour and two ways of painting to the display fixture. The board passed is
// always empty, so no tile hides the background.
class BackgroundTest : public DisplayTest {
protected:
    // Hides the base class's Start and calls it last, once the window and colour it reads are in
    // place. It returns void because ASSERT_TRUE needs that, so a failure here does not end the
    // calling test.
    void Start(int32_t width = 700, int32_t height = 450) {
        window = OpenWindow(width, height);
        settings.BackgroundColor = int32_t(kGreenRef);
        ASSERT_TRUE(DisplayTest::Start());
    }
    void Show() { PaintBoard(display, Board{}, state, {}, window->surface); }
    void Paint() { PaintFrame(display, Board{}, state); }
    void ExpectPictureShown() {
        ASSERT_TRUE(display.backgroundPicture);
        ExpectPictureOverBoard(window->surface, display.geometry, *display.backgroundPicture);
    }
    void ExpectColourShown(uint32_t rgb) { ExpectColourOverBoard(window->surface, display.geometry, rgb); }

    // Not owned: the base fixture holds the window and frees it at the next OpenWindow, so this
    // pointer must be set again each time.
    TestWindow* window = nullptr;
    GameState state = GameState::Playing;
};

}  // namespace

TEST_F(BackgroundTest, StartsWithTheColourAndNoPictureInColourMode) {
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    Show();
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, TheBuiltInPictureIsStretchedOverTheBoardArea) {
    settings.BitmapBackground = true;
    // The window is wider and lower than the 800 by 600 picture, so the two directions scale
    // differently. On a board 1000 wide, column 7 shows picture column 15 * 800 / 2000 = 6.
    Start(1000, 380);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    EXPECT_EQ(display.backgroundPicture->height, 600);
    Show();
    ExpectPictureShown();
}

TEST_F(BackgroundTest, AMissingFileAtStartUpShowsTheColourSilently) {
    settings.BitmapBackground = true;
    settings.BackgroundFile = "/nonexistent/folder/sky.jpg";
    // Start itself must still succeed: a picture that cannot be loaded does not keep the display
    // from starting.
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    Show();
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, ABrokenPictureIsReportedNotShown) {
    Start();
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    // The report quotes the file's first two bytes, 'G' and 'I', as 0x47 and 0x49.
    EXPECT_EQ(LoadBackgroundPicture(display, broken.path()), "Not a JPEG file: starts with 0x47 0x49\n");
    EXPECT_FALSE(display.backgroundPicture);
    // The next load starts with no report of its own.
    EXPECT_EQ(LoadBackgroundPicture(display, DEFAULT_PATH), "");
    EXPECT_TRUE(display.backgroundPicture);
}

// Every pixel of a whole repaint is the picture stretched afresh to the board
// as it is now, whatever was shown before: a stretch kept from an earlier
// size or picture would show here.
TEST_F(BackgroundTest, AWholeRepaintGivesWhatAFreshStretchWould) {
    settings.BitmapBackground = true;
    Start(1000, 380);
    const auto expectFreshStretch = [&](const Picture& shown, const std::string& when) {
        SCOPED_TRACE(when);
        Paint();
        const BoardGeometry& g = display.geometry;
        Picture fresh = Picture::MakeColor(g.boardWidth, g.boardHeight);
        DrawingContext to, from;
        to.picture = &fresh;
        // The context takes only a non-const picture; here it is just the source of the copy.
        from.picture = const_cast<Picture*>(&shown);
        // This mode drops or repeats whole pixels without blending, so exact equality can be asked
        // for.
        SetStretchBltMode(to, COLORONCOLOR);
        ASSERT_TRUE(StretchBlt(to, 0, 0, g.boardWidth, g.boardHeight, from, 0, 0, shown.width, shown.height, SRCCOPY));
        // The frame is read from row 0, without the originY that the checks on the window's
        // surface add.
        for (int32_t y = 0; y < g.boardHeight; ++y)
            for (int32_t x = 0; x < g.boardWidth; ++x)
                ASSERT_EQ(display.frame->at(x, y), fresh.at(x, y)) << x << "," << y;
    };
    expectFreshStretch(*display.backgroundPicture, "first repaint");
    // Nothing has changed since the first repaint, so a stretch kept from it would be put to use
    // here.
    expectFreshStretch(*display.backgroundPicture, "second repaint");

    for (const auto& [width, height] : {std::pair{640, 700}, std::pair{1000, 740}, std::pair{333, 222}}) {
        // Order matters: the new window gives Client its size, and the frame and layout must both
        // follow it before the repaint, since the fresh stretch is made to the new geometry.
        window = OpenWindow(width, height);
        RecreateFrame(display, {width, height});
        LayoutBoard(display, Client());
        expectFreshStretch(*display.backgroundPicture,
                           "resized to " + std::to_string(width) + "x" + std::to_string(height));
    }

    // Another picture of the very same size as the built-in one.
    TempFile gradient(EncodeJpeg(Gradient(800, 600)));
    // With equal sizes, only the change of picture itself can tell that an earlier stretch is out
    // of date.
    ASSERT_EQ(LoadBackgroundPicture(display, gradient.path()), "");
    ASSERT_TRUE(display.backgroundPicture);
    expectFreshStretch(*display.backgroundPicture, "another picture");

    settings.BitmapBackground = false;
    // Paints the colour over the frame, so the picture has to be drawn again in full afterwards.
    Paint();
    settings.BitmapBackground = true;
    expectFreshStretch(*display.backgroundPicture, "the picture again after the colour");

    // In this state the repaint must show the end picture in place of the background.
    state = GameState::GameOver;
    LoadEndPicture(display);
    ASSERT_TRUE(display.endPicture);
    expectFreshStretch(*display.endPicture, "the end picture");
    state = GameState::Playing;
    // No reload comes before this, so the background picture must have outlasted the end picture.
    expectFreshStretch(*display.backgroundPicture, "the background after the end picture");
}
