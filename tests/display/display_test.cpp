// Start-up and tear-down of the display.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

TEST_F(DisplayTest, InitDisplayFallsBackFromAMissingTileSetAndSaysSo) {
    OpenWindow(800, 500);
    settings.TileSet = "/no/such/tiles.tzt";
    const DisplayStart start = InitDisplay(display);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start.tileSetRefused);
    EXPECT_EQ(start.tileSetDecoderMessage, "");
    EXPECT_EQ(settings.TileSet, "/no/such/tiles.tzt");  // the setting is the shell's to change
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, 1024);  // the screen's size, not the window's
    EXPECT_EQ(display.frame->height, 768);
    EXPECT_EQ(display.geometry.tileWidth, 43);  // laid out, with faces left for later
    EXPECT_FALSE(display.faces.preparedSheet);
}

TEST_F(DisplayTest, InitDisplayReportsABrokenBackgroundWithoutABox) {
    OpenWindow(800, 500);
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    settings.BitmapBackground = 1;
    settings.BackgroundFile = broken.path();
    const DisplayStart start = InitDisplay(display);
    ASSERT_TRUE(start);
    EXPECT_FALSE(start.tileSetRefused);
    EXPECT_EQ(start.backgroundDecoderMessage, "Not a JPEG file: starts with 0x47 0x49\n");
    EXPECT_FALSE(display.backgroundPicture);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_EQ(display.progressBox.window, nullptr);
}

TEST(InitDisplay, ReportsThatNoTileSetLoads) {
    HeadlessBackend backend;
    ProgramModule empty{std::span<const EmbeddedResource>{}};
    Ui ui{backend, empty};
    DisplaySettings settings;
    Display display{ui, settings, empty};
    const DisplayStart start = InitDisplay(display);
    EXPECT_FALSE(start);
    EXPECT_TRUE(start.tileSetRefused);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}
