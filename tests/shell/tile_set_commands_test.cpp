// The tile-set menu's two commands on the headless backend: the file dialog,
// the layout for the new set, the repaint and the box on a refusal.
#include "shell/tile_set_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/tile_set_loading.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/shell/headless_shell.h"

namespace {

// Starts each test with a pop-up main window and both bars off, so that the geometry depends on
// the window's size and the tile set alone.
class HeadlessBackendTileSetCommands : public ::testing::Test, protected HeadlessShell {
protected:
    // No bars on: the client area is 800 x 500.
    void SetUp() override {
        main = OpenPopUpMainWindow();
        ASSERT_NE(main, nullptr);
        settings.ToolBar = 0;
        settings.StatusBar = 0;
        // The 19 rows added to the height lie outside the client area, which leaves 800 x 500 for
        // the board.
        ui.MoveWindow(main, 0, 0, 800, 500 + 19, false);
    }

    // Checks the setting and the display together: the stored path, the native tile width of 36,
    // the absent module and the face sheet, so a half-finished change of set is caught.
    void ExpectBuiltInInForce() {
        EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
        EXPECT_EQ(display.tileSet.TileWidth, 36);
        EXPECT_EQ(display.tileSet.module, nullptr);
        EXPECT_TRUE(display.tileSet.faceSheet);
    }

    Window* main = nullptr;
};

}  // namespace

TEST_F(HeadlessBackendTileSetCommands, ChooseTileSetLoadsLaysOutAndRepaints) {
    TileSetRecipe narrow;
    narrow.tileWidth = 5;
    narrow.tileHeight = 10;
    TempFile module(BuildTileSetModule(narrow));

    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});  // cancelled
    ChooseTileSet(shell);
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(display.tileSet.TileWidth, 36);

    // Cleared so that the repaint seen below can come only from the second call.
    main->invalid.reset();
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, module.path(), {}});
    ChooseTileSet(shell);
    ASSERT_EQ(backend.FileDialogs().size(), 2u);
    EXPECT_EQ(backend.FileDialogs()[1].request.title, "Выберите набор фишек");
    EXPECT_EQ(backend.FileDialogs()[1].request.filterPattern, "*.tzt");
    EXPECT_EQ(settings.TileSet, module.path());
    // By integer arithmetic (55 - 2) * 5 / 10 + 2 is 265 / 10 + 2 = 28, against 43 for the
    // built-in set in the same window. The prepared sheet is then 6 * 29 = 174 wide.
    EXPECT_EQ(display.geometry.tileWidth, (55 - 2) * 5 / 10 + 2);  // the new set's proportions
    ASSERT_TRUE(display.faces.preparedSheet);
    EXPECT_EQ(display.faces.preparedSheet->width, 6 * (display.geometry.tileWidth + 1));
    EXPECT_TRUE(main->invalid.has_value());
    EXPECT_EQ(ui.Cursor(), IDC_ARROW);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(HeadlessBackendTileSetCommands, ChooseTileSetTellsOfAFailureAndKeepsTheBuiltInSet) {
    // Two bytes are enough to exist as a file but not to be a module, so loading must fail.
    TempFile text(std::vector<uint8_t>{'M', 'Z'});
    backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, text.path(), {}});
    backend.AnswerMessageBox(IDOK);
    ChooseTileSet(shell);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].request.text, "Ошибка при загрузке фишек!");
    EXPECT_EQ(backend.MessageBoxes()[0].request.caption, "Velmora Tanzuri - ошибка");
    EXPECT_EQ(backend.MessageBoxes()[0].request.flags & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(backend.MessageBoxes()[0].request.owner, main);
    ExpectBuiltInInForce();
    EXPECT_EQ(ui.Cursor(), IDC_ARROW);
}

TEST_F(HeadlessBackendTileSetCommands, DefaultCommandReplacesAModuleAndRepaints) {
    TempFile module(BuildTileSetModule(TileSetRecipe{}));
    // LoadTileSet is given the display but not the settings, so the path is set by hand to make
    // both agree before the default command runs.
    settings.TileSet = module.path();
    ASSERT_TRUE(LoadTileSet(display, module.path()));
    main->invalid.reset();
    UseDefaultTileSet(shell);
    ExpectBuiltInInForce();
    EXPECT_EQ(display.geometry.tileWidth, 43);
    EXPECT_TRUE(display.faces.preparedSheet);
    EXPECT_TRUE(main->invalid.has_value());
}

TEST_F(HeadlessBackendTileSetCommands, TheDialogOpensAmongTheInstalledSetsWithTheHdSetFirst) {
    TempFolder installed;
    const struct {
        bool hdSetThere;
        std::optional<std::filesystem::path> folder;
        std::string initialPath;
    } cases[] = {
        {true, installed.path(), (installed.path() / "velmora-hd.tzt").string()},
        {false, installed.path(), installed.path().string()},
        {false, std::nullopt, ""},  // a program without installed sets
    };
    for (const auto& c : cases) {
        // Each case starts without the file, so hdSetThere alone decides whether it is there.
        // Removing a file that does not exist is no error, which covers the first round.
        std::filesystem::remove(installed.path() / "velmora-hd.tzt");
        if (c.hdSetThere) WriteWholeFile(installed.path() / "velmora-hd.tzt", "MZ");
        shell.installedTileSets = c.folder;
        backend.QueueAnswer({ScriptedAnswer::Kind::OpenFile, {}, IDOK, std::nullopt, {}});
        ChooseTileSet(shell);
        ASSERT_FALSE(backend.FileDialogs().empty());
        // The backend keeps the dialogs of earlier rounds, so the last one belongs to this case.
        EXPECT_EQ(backend.FileDialogs().back().request.initialPath, c.initialPath);
        ExpectBuiltInInForce();
    }
}
