// The tile-set menu's two commands on the headless desktop: the file dialog,
// the layout for the new set, the board repainted with it, and the box on a
// refusal.
#include "shell/tile_set_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "core/flow.h"
#include "records/error_caption.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/display/tile_set_fixtures.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/shell/headless_shell.h"

namespace {

// Drives the menu commands that load a tile set or go back to the built-in one, against a desktop
// with no real windows. Each test first queues the answers the coming dialogs will get, then
// chooses the menu item, then compares the settings, the display state, the painted pixels and the
// desktop's records. The queueing has to come first, because the dialog runs inside the menu call.
// SetUp opens the window, sizes it and deals a fixed game, so the pixels and layout widths can be
// compared with known figures. TearDown turns the failures the desktop recorded into test
// failures.
class TileSetCommands : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        // The frame takes 8 from the width; the frame, caption, menu, toolbar and status bar take
        // 8 + 19 + 19 + 26 + 20 = 92 from the height, which leaves 800 x 500.
        desktop.Resize({808, 592});  // a board of 800 x 500 under the bars
        ASSERT_EQ(desktop.BoardSize().cx, 800);
        ASSERT_EQ(desktop.BoardSize().cy, 500);
        // The number is fixed so that each test looks at the same deal; the repaint puts it on the
        // board before a test reads any pixel.
        StartGame(game, 5);
        RepaintBoard(shell);
    }
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    // The state shared by a refused load, a cancelled dialog and the default command. The busy
    // flag is part of it, so a command that fails halfway must still switch it off.
    void ExpectBuiltInInForce() {
        EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
        EXPECT_EQ(display.tileSet.TileWidth, 36);
        EXPECT_EQ(display.tileSet.module, nullptr);
        EXPECT_TRUE(display.tileSet.faceSheet);
        EXPECT_FALSE(desktop.Window().busy);
    }
    // The middle of a tile shows one of the fixture sets' face colours.
    bool ShowsAFixtureFace(TileIndex t) {
        // One pixel stands for the whole tile, and it must equal a face colour exactly; a colour
        // mixed in scaling would not count.
        const uint32_t shown = desktop.Board().at(FaceCentre(t).x, FaceCentre(t).y);
        for (int n = 0; n < 42; ++n)
            if (shown == FaceColor(n)) return true;
        return false;
    }
    // Looks for one update of exactly the board's rectangle, so several smaller ones that cover it
    // together do not pass. The records pile up, which is why the tests clear them just before the
    // command they check.
    bool WholeBoardRepainted() {
        const Rect whole{0, 0, desktop.BoardSize().cx, desktop.BoardSize().cy};
        return std::ranges::find(desktop.Seen().updates, whole) != desktop.Seen().updates.end();
    }
};

}  // namespace

TEST_F(TileSetCommands, ChooseTileSetLoadsLaysOutAndRepaints) {
    TileSetRecipe narrow;
    narrow.tileWidth = 5;
    narrow.tileHeight = 10;
    TempFile module(BuildTileSetModule(narrow));
    const TileIndex corner{0, 7, 0};

    desktop.AnswerOpenFile(std::nullopt);  // cancelled
    desktop.ChooseMenu(CMD_LOAD_TILESET);
    EXPECT_EQ(settings.TileSet, DEFAULT_PATH);
    EXPECT_EQ(display.tileSet.TileWidth, 36);
    EXPECT_FALSE(ShowsAFixtureFace(corner));

    // Drops the updates recorded so far, so that a whole-board repaint found later must come from
    // this load.
    desktop.Seen().updates.clear();
    desktop.AnswerOpenFile(module.path());
    desktop.ChooseMenu(CMD_LOAD_TILESET);
    // The cancelled dialog is recorded too, so this one is the second, at index 1. The assertion
    // stops the test before that index is used on a shorter list.
    ASSERT_EQ(desktop.Seen().fileDialogs.size(), 2u);
    const FileDialogRequest& asked = desktop.Seen().fileDialogs[1].request;
    EXPECT_EQ(asked.title, "Выберите набор фишек");
    EXPECT_EQ(asked.filterPattern, "*.tzt");
    EXPECT_FALSE(desktop.Seen().fileDialogs[1].save);
    EXPECT_EQ(settings.TileSet, module.path());
    // In whole numbers 53 * 5 = 265, 265 / 10 = 26, and 26 + 2 = 28. The built-in set gets 43 on
    // the same board, so an unchanged layout would fail here.
    EXPECT_EQ(display.geometry.tileWidth, (55 - 2) * 5 / 10 + 2);  // the new set's proportions
    ASSERT_TRUE(display.faces.preparedSheet);
    // With a tile width of 28 this is 6 * 29 = 174. It shows that the faces were prepared again
    // for the new layout and not left at the old size.
    EXPECT_EQ(display.faces.preparedSheet->width, 6 * (display.geometry.tileWidth + 1));
    EXPECT_TRUE(WholeBoardRepainted());
    // The update record tells that a repaint was asked for; this pixel tells that the new faces
    // were really drawn.
    EXPECT_TRUE(ShowsAFixtureFace(corner));
    EXPECT_FALSE(desktop.Window().busy);
    EXPECT_TRUE(desktop.Seen().boxes.empty());
}

TEST_F(TileSetCommands, ChooseTileSetTellsOfAFailureAndKeepsTheBuiltInSet) {
    // Two bytes that begin like an executable module with nothing behind them, so the load fails
    // after a file has been chosen.
    TempFile text(std::vector<uint8_t>{'M', 'Z'});
    desktop.AnswerOpenFile(text.path());
    desktop.AnswerMessageBox(IDOK);
    desktop.ChooseMenu(CMD_LOAD_TILESET);
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    const HeadlessDesktop::Records::Box& box = desktop.Seen().boxes[0];
    EXPECT_EQ(box.text, "Ошибка при загрузке фишек!");
    EXPECT_EQ(box.caption, "Velmora Tanzuri - ошибка");
    // The flags also carry bits for the buttons, so the icon bits are masked out before the
    // comparison.
    EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONEXCLAMATION);
    ExpectBuiltInInForce();
}

// A set whose picture the decoder refuses is told in the decoder's words,
// with its path, before the refusal.
TEST_F(TileSetCommands, ADecoderMessageComesBeforeTheRefusal) {
    TempFile module(ModuleWithABrokenJpeg());
    desktop.AnswerOpenFile(module.path());
    // One answer for each of the two boxes the command shows, the decoder's and then the refusal.
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerMessageBox(IDOK);
    desktop.ChooseMenu(CMD_LOAD_TILESET);
    ASSERT_EQ(desktop.Seen().boxes.size(), 2u);
    EXPECT_EQ(desktop.Seen().boxes[0].caption, "Error");
    EXPECT_EQ(desktop.Seen().boxes[0].text, "Not a JPEG file: starts with 0x42 0x4d\n" + module.path());
    EXPECT_EQ(desktop.Seen().boxes[1].text, "Ошибка при загрузке фишек!");
    ExpectBuiltInInForce();
}

TEST_F(TileSetCommands, DefaultCommandReplacesAModuleAndRepaints) {
    TempFile module(BuildTileSetModule(TileSetRecipe{}));
    desktop.AnswerOpenFile(module.path());
    desktop.ChooseMenu(CMD_LOAD_TILESET);
    // These two assertions make sure a module is in force; without them the default command could
    // pass by changing nothing.
    ASSERT_EQ(settings.TileSet, module.path());
    ASSERT_TRUE(ShowsAFixtureFace({0, 7, 0}));

    desktop.Seen().updates.clear();
    desktop.ChooseMenu(CMD_DEFAULT_TILESET);
    ExpectBuiltInInForce();
    // The width the built-in set gets on an 800 x 500 board, so the layout was computed again
    // along with the set.
    EXPECT_EQ(display.geometry.tileWidth, 43);
    EXPECT_TRUE(display.faces.preparedSheet);
    EXPECT_TRUE(WholeBoardRepainted());
    EXPECT_FALSE(ShowsAFixtureFace({0, 7, 0}));
}

TEST_F(TileSetCommands, TheDialogOpensAmongTheInstalledSetsWithTheHdSetFirst) {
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
        SCOPED_TRACE(c.initialPath);
        // The first case leaves its file behind, and the second needs it gone. Removing a file
        // that is not there is no error, so the first pass gets through as well.
        std::filesystem::remove(installed.path() / "velmora-hd.tzt");
        // The contents do not matter here: the dialog is cancelled, so the file is not loaded, and
        // its presence alone decides the initial path.
        if (c.hdSetThere) WriteWholeFile(installed.path() / "velmora-hd.tzt", "MZ");
        shell.installedTileSets = c.folder;
        desktop.AnswerOpenFile(std::nullopt);
        desktop.ChooseMenu(CMD_LOAD_TILESET);
        ASSERT_FALSE(desktop.Seen().fileDialogs.empty());
        // The records grow by one dialog with each case, so the last one belongs to the case at
        // hand.
        EXPECT_EQ(desktop.Seen().fileDialogs.back().request.initialPath, c.initialPath);
        ExpectBuiltInInForce();
    }
}
