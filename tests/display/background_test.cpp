#include "display/background.h"

#include <gtest/gtest.h>

#include "display/painter.h"
#include "display_fixture.h"
#include "tests/display/board_pixels.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

constexpr COLORREF kGreenRef = 0x00A000;  // COLORREF: red in the low byte

class BackgroundTest : public DisplayTest {
protected:
    void Start(int32_t width = 700, int32_t height = 450) {
        window = OpenWindow(width, height);
        settings.BackgroundColor = int32_t(kGreenRef);
        ASSERT_TRUE(InitDisplay(display));
        ClearBoard(game.board);
        game.state = GS_PLAYING;
    }
    void ExpectPictureShown() {
        ASSERT_TRUE(display.backgroundPicture);
        ExpectPictureOverBoard(window->surface, display.geometry, *display.backgroundPicture);
    }
    void ExpectColourShown(uint32_t rgb) { ExpectColourOverBoard(window->surface, display.geometry, rgb); }

    Window* window = nullptr;
};

}  // namespace

TEST_F(BackgroundTest, StartsWithTheColourAndNoPictureInColourMode) {
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, TheBuiltInPictureIsStretchedOverTheBoardArea) {
    settings.BitmapBackground = 1;
    Start(1000, 380);
    ASSERT_TRUE(display.backgroundPicture);
    EXPECT_EQ(display.backgroundPicture->width, 800);
    EXPECT_EQ(display.backgroundPicture->height, 600);
    ShowBoard(display);
    ExpectPictureShown();
}

TEST_F(BackgroundTest, AMissingFileAtStartUpShowsTheColourSilently) {
    settings.BitmapBackground = 1;
    settings.BackgroundFile = "/nonexistent/folder/sky.jpg";
    Start();
    EXPECT_FALSE(display.backgroundPicture);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    ShowBoard(display);
    ExpectColourShown(RgbFromColorref(kGreenRef));
}

TEST_F(BackgroundTest, ABrokenPictureIsReportedNotShown) {
    Start();
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    EXPECT_EQ(LoadBackgroundPicture(display, broken.path()), "Not a JPEG file: starts with 0x47 0x49\n");
    EXPECT_FALSE(display.backgroundPicture);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    // The next load starts with no report of its own.
    EXPECT_EQ(LoadBackgroundPicture(display, DEFAULT_PATH), "");
    EXPECT_TRUE(display.backgroundPicture);
}
