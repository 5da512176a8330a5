// Start-up and tear-down of the display.
#include <gtest/gtest.h>

#include "display_fixture.h"

TEST_F(DisplayTest, InitDisplayFallsBackSilentlyFromAMissingTileSet) {
    OpenWindow(800, 500);
    settings.TileSet = "/no/such/tiles.tzt";
    ASSERT_TRUE(InitDisplay(display));
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    ASSERT_TRUE(display.frame);
    EXPECT_EQ(display.frame->width, 1024);  // the screen's size, not the window's
    EXPECT_EQ(display.frame->height, 768);
    EXPECT_EQ(display.geometry.tileWidth, 43);  // laid out, with faces left for later
    EXPECT_FALSE(display.faces.preparedSheet);
    for (COLORREF c : display.customColors) EXPECT_EQ(c, 0xFFFFFFu);
}

TEST(InitDisplay, FailsWithAMessageWhenNoTileSetLoads) {
    HeadlessBackend backend;
    ProgramModule empty{std::span<const EmbeddedResource>{}};
    Ui ui{backend, empty};
    QuietHost host;
    Settings settings;
    Game game{host, settings};
    Display display{ui, game, settings, empty};
    backend.AnswerMessageBox(IDOK);
    EXPECT_FALSE(InitDisplay(display));
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Ошибка при загрузке фишек!");
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Ошибка");
    EXPECT_EQ(backend.MessageBoxes()[0].request.owner, nullptr);
}
