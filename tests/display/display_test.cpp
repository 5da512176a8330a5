// Start-up and tear-down of the display.
#include <gtest/gtest.h>

#include <functional>

#include "display_fixture.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"

TEST_F(DisplayTest, InitDisplayFallsBackFromAMissingTileSetAndSaysSo) {
    OpenWindow(800, 500);
    settings.TileSet = "/no/such/tiles.tzt";
    const DisplayStart start = Start();
    ASSERT_TRUE(start);
    EXPECT_TRUE(start.tileSetRefused);
    EXPECT_EQ(start.tileSetDecoderMessage, "");
    EXPECT_EQ(settings.TileSet, "/no/such/tiles.tzt");  // the setting is the shell's to change
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, 800);  // the window's size: no pixels it never shows
    EXPECT_EQ(display.frame->height, 500);
    EXPECT_EQ(display.geometry.tileWidth, 43);  // laid out, with faces left for later
    EXPECT_FALSE(display.faces.preparedSheet);
}

TEST_F(DisplayTest, InitDisplayReportsABrokenBackgroundWithoutABox) {
    OpenWindow(800, 500);
    TempFile broken(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    settings.BitmapBackground = 1;
    settings.BackgroundFile = broken.path();
    const DisplayStart start = Start();
    ASSERT_TRUE(start);
    EXPECT_FALSE(start.tileSetRefused);
    EXPECT_EQ(start.backgroundDecoderMessage, "Not a JPEG file: starts with 0x47 0x49\n");
    EXPECT_FALSE(display.backgroundPicture);
}

// The display decodes its pictures only inside the scope the caller gives,
// where the shell shows its progress box: the background picture, also in
// colour mode when there is none to decode, and a module's pictures, not
// the built-in set's bitmaps.
TEST_F(DisplayTest, PicturesAreDecodedOnlyWithinTheCallersScope) {
    OpenWindow(800, 500);
    TileSetRecipe recipe;
    recipe.jpegPictures = {"IDB_TILESET"};
    const TempFile module(BuildTileSetModule(recipe));
    const struct {
        const char* what;
        std::string tileSet;
        bool picture;
        int scopes;
    } cases[] = {
        {"built-in set, colour: nothing to wait for", DEFAULT_PATH, false, 0},
        {"built-in set, picture", DEFAULT_PATH, true, 1},
        {"module, picture", module.path(), true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.TileSet = c.tileSet;
        settings.BitmapBackground = c.picture;
        int scopes = 0;
        bool inside = false;
        display.jpeg.progress = [&](uint32_t, uint32_t) { EXPECT_TRUE(inside); };
        const AroundDecoding scope = [&](const std::function<void()>& decode) {
            ++scopes;
            inside = true;
            decode();
            inside = false;
        };
        ASSERT_TRUE(InitDisplay(display, Client(), scope));
        EXPECT_EQ(scopes, c.scopes);
        EXPECT_EQ(display.backgroundPicture.has_value(), c.picture);
        ReleaseDisplay(display);
    }
}

TEST(InitDisplay, ReportsThatNoTileSetLoads) {
    ProgramModule empty{std::span<const EmbeddedResource>{}};
    DisplaySettings settings;
    Display display{settings, empty};
    const DisplayStart start = InitDisplay(display, {1024, 768}, {});
    EXPECT_FALSE(start);
    EXPECT_TRUE(start.tileSetRefused);
}
