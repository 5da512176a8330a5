// The game core through the shell's host: a click on the real board marks
// the tile on the window, removing a pair repaints and counts, and the end
// messages come up as boxes of the main window.
#include <gtest/gtest.h>

#include "core/flow.h"
#include "display/geometry.h"
#include "display/painter.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/shell_host.h"
#include "tests/shell/headless_shell.h"

namespace {

class HeadlessBackendShellHost : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_NE(OpenPopUpMainWindow(), nullptr);
        StartGame(game, 1);
        PrepareFaces(display);
        ShowWholeBoard(shell);
    }

    // The client point in the middle of a tile's face.
    uint32_t WindowPixel(Point p) { return shell.mainWindow()->surface.at(p.x, p.y); }
    void Click(TileIndex t) {
        const Point p = FaceCentre(t);
        OnBoardLeftClick(game, HitTest(display.geometry, game.board(), p.x, p.y));
    }
    const std::string& StatusText(int part) { return shell.statusBar->statusBar()->parts[size_t(part)].text; }
};

}  // namespace

TEST_F(HeadlessBackendShellHost, AClickMarksTheTileAndAPairIsRemovedFromTheWindow) {
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
    EXPECT_EQ(StatusText(2), "Номер игры:     1");
    EXPECT_TRUE(FindMenuItem(*ui.GetMenu(shell.mainWindow()), CMD_UNDO)->grayed);

    const TileIndex a{4, 10, 0}, b{6, 12, 0};  // the first hint pair of game 1
    const Point centre = FaceCentre(a);
    const uint32_t before = WindowPixel(centre);
    backend.SurfaceChanges().clear();
    Click(a);
    EXPECT_TRUE(game.hasSelection());
    EXPECT_EQ(WindowPixel(centre), ~before & 0xFFFFFF);  // the mark inverts the face
    // The window is told of the face alone, where the mark was composed.
    EXPECT_EQ(backend.SurfaceChanges(), (std::vector<Rect>{FaceRect(display.geometry, a)}));

    Click(b);
    EXPECT_EQ(game.tilesLeft(), 142u);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  142");
    EXPECT_FALSE(FindMenuItem(*ui.GetMenu(shell.mainWindow()), CMD_UNDO)->grayed);
    EXPECT_TRUE(IsToolbarButtonEnabled(*shell.toolBar->toolbar(), CMD_UNDO));
    EXPECT_NE(WindowPixel(centre), before);  // the tile beneath or the table shows now
    EXPECT_NE(WindowPixel(centre), ~before & 0xFFFFFF);
    ASSERT_GE(backend.SoundsPlayed().size(), 2u);  // the deal's gong, the select click and the clack
    EXPECT_EQ(backend.SoundsPlayed().back().samplesPerSecond, 22050u);
}

TEST_F(HeadlessBackendShellHost, AnUnfairWinShowsTheMessageThenTheTableWithNoEntry) {
    GameRecord unfair{.tilesLeft = 2, .unfairGame = true};  // no fireworks: the message comes at once
    unfair.board.at(0, 0, 0) = 1;
    unfair.board.at(8, 0, 0) = 1;
    TakeUpGame(game, unfair);
    ShowWholeBoard(shell);
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    Click({0, 0, 0});
    Click({8, 0, 0});
    EXPECT_EQ(game.state(), GameState::GameOver);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    const MessageBoxRequest& box = backend.MessageBoxes()[0].request;
    EXPECT_EQ(box.owner, shell.mainWindow());
    EXPECT_EQ(box.caption, "Игра окончена");
    EXPECT_EQ(box.flags, uint32_t(MB_OK));
    EXPECT_EQ(box.text, WinMessageText(game));
    EXPECT_EQ(backend.DialogsShown(), std::vector<std::string>{"Таблица рекордов"});
    EXPECT_TRUE(IsEmptyScore(shell.scores[0]));
    EXPECT_TRUE(backend.Failures().empty());
}
