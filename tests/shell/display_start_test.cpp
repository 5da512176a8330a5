// The display started by the shell: the TileSet setting follows the set in
// force, and what went wrong is told in boxes.
#include "shell/display_start.h"

#include <gtest/gtest.h>

#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/shell/headless_shell.h"

namespace {

// The fixture builds the whole shell afresh for each test, so settings, boxes and dialogs seen in
// one test never carry over to the next.
class ShellDisplayStart : public ::testing::Test, protected HeadlessShell {
protected:
    // OpenMainWindow starts the display itself: release it to start it again.
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        ReleaseDisplay(display);
    }
    void TearDown() override {
        // The desktop only records its failures; without this loop a test would pass in spite of
        // them. ADD_FAILURE does not stop, so each one is reported.
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }
};

}  // namespace

TEST_F(ShellDisplayStart, AMissingTileSetFallsBackSilentlyAndTheSettingFollows) {
    settings.TileSet = "/no/such/tiles.tzt";
    ASSERT_TRUE(StartDisplay(shell));
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    EXPECT_TRUE(desktop.Seen().boxes.empty());
    EXPECT_EQ(display.geometry.boardWidth, desktop.BoardSize().cx);  // laid out for the board widget
    EXPECT_EQ(display.geometry.boardHeight, desktop.BoardSize().cy);
    for (COLORREF c : shell.customColors) EXPECT_EQ(c, 0xFFFFFFu);
}

TEST_F(ShellDisplayStart, BrokenPicturesAreToldWithTheirFilesAndTheStartGoesOn) {
    TempFile module(ModuleWithABrokenJpeg());
    // 'G' is 0x47 and 'I' is 0x49, the two bytes the second box quotes below.
    TempFile picture(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    settings.TileSet = module.path();
    settings.BitmapBackground = true;
    settings.BackgroundFile = picture.path();
    // Answers are queued before the start, one for each box expected: first the tile set's, then
    // the background's.
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerMessageBox(IDOK);
    ASSERT_TRUE(StartDisplay(shell));
    const auto& boxes = desktop.Seen().boxes;
    // ASSERT, not EXPECT: the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Not a JPEG file: starts with 0x42 0x4d\n" + module.path());
    EXPECT_EQ(boxes[1].text, "Not a JPEG file: starts with 0x47 0x49\n" + picture.path());
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.flags, uint32_t(MB_OK | MB_ICONEXCLAMATION));
    }
    // The two settings part here: the tile set's path gives way to the default, the background's
    // path is kept.
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_TRUE(settings.BitmapBackground);  // the player's choice stays; the colour shows meanwhile
    EXPECT_EQ(settings.BackgroundFile, picture.path());
    // Each picture was decoded under a progress box that is gone.
    ASSERT_FALSE(desktop.Seen().dialogs.empty());
    for (const auto& shown : desktop.Seen().dialogs) {
        EXPECT_FALSE(shown.modal);
        EXPECT_FALSE(shown.dialog->open);
    }
}

TEST(StartDisplayWithoutTileSets, FailsWithABoxWhenNoTileSetLoads) {
    TempFolder user, machine;
    HeadlessDesktop desktop;
    // With no embedded resources there is no built-in set to fall back on once the file is not
    // found.
    ProgramModule empty{std::span<const EmbeddedResource>{}};
    Registry registry{RegistryFolders{user.path(), machine.path()}};
    ShellHost host;
    Settings settings;
    settings.TileSet = "/no/such/tiles.tzt";
    Game game{host};
    Display display{settings, empty};
    Shell shell{desktop, registry, empty, settings, game, display};
    // Game needs the host and Shell needs the game, so the host can get its shell only after both
    // are built.
    host.Attach(shell);
    desktop.AnswerMessageBox(IDOK);
    EXPECT_FALSE(StartDisplay(shell));
    // One box for the whole start: the missing file itself is still not told.
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    EXPECT_EQ(desktop.Seen().boxes[0].text, "Ошибка при загрузке фишек!");
    EXPECT_EQ(desktop.Seen().boxes[0].caption, "Ошибка");
    EXPECT_EQ(desktop.Seen().boxes[0].flags, uint32_t(MB_ICONEXCLAMATION));
    // The setting has moved to the default even though the start failed.
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    // No fixture here, so the desktop's failures are checked by hand.
    EXPECT_TRUE(desktop.Seen().failures.empty());
}
