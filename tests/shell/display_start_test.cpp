// The display started by the shell: the TileSet setting follows the set in
// force, and what went wrong is told in boxes.
#include "shell/display_start.h"

#include <gtest/gtest.h>

#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/shell/headless_shell.h"

namespace {

class HeadlessBackendDisplayStart : public ::testing::Test, protected HeadlessShell {
protected:
    // OpenMainWindow starts the display itself: release it to start it again.
    void SetUp() override {
        main = OpenPopUpMainWindow();
        ASSERT_NE(main, nullptr);
        ReleaseDisplay(display);
    }

    Window* main = nullptr;
};

}  // namespace

TEST_F(HeadlessBackendDisplayStart, AMissingTileSetFallsBackSilentlyAndTheSettingFollows) {
    settings.TileSet = "/no/such/tiles.tzt";
    ASSERT_TRUE(StartDisplay(shell));
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_EQ(display.geometry.originY, 25);  // laid out under the toolbar
    for (COLORREF c : shell.customColors) EXPECT_EQ(c, 0xFFFFFFu);
}

TEST_F(HeadlessBackendDisplayStart, BrokenPicturesAreToldWithTheirFilesAndTheStartGoesOn) {
    TempFile module(ModuleWithABrokenJpeg());
    TempFile picture(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'});
    settings.TileSet = module.path();
    settings.BitmapBackground = 1;
    settings.BackgroundFile = picture.path();
    backend.AnswerMessageBox(IDOK);
    backend.AnswerMessageBox(IDOK);
    ASSERT_TRUE(StartDisplay(shell));
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Not a JPEG file: starts with 0x42 0x4d\n" + module.path());
    EXPECT_EQ(backend.MessageBoxes()[1].request.text, "Not a JPEG file: starts with 0x47 0x49\n" + picture.path());
    for (const RecordedMessageBox& box : backend.MessageBoxes()) {
        EXPECT_EQ(box.request.caption, "Error");
        EXPECT_EQ(box.request.owner, nullptr);
    }
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(settings.BitmapBackground, 1);  // the player's choice stays; the colour shows meanwhile
    EXPECT_EQ(settings.BackgroundFile, picture.path());
    EXPECT_TRUE(backend.Failures().empty());
}

TEST(StartDisplay, FailsWithAMessageWhenNoTileSetLoads) {
    TempFolder user, machine;
    HeadlessBackend backend;
    ProgramModule empty{std::span<const EmbeddedResource>{}};
    Ui ui{backend, empty};
    Registry registry{RegistryFolders{user.path(), machine.path()}};
    ShellHost host;
    Settings settings;
    settings.TileSet = "/no/such/tiles.tzt";
    Game game{host};
    Display display{settings, empty};
    Shell shell{ui, registry, empty, settings, game, display};
    host.Attach(shell);
    backend.AnswerMessageBox(IDOK);
    EXPECT_FALSE(StartDisplay(shell));
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Ошибка при загрузке фишек!");
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Ошибка");
    EXPECT_EQ(backend.MessageBoxes()[0].request.owner, nullptr);
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
}
