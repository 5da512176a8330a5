// The game core through the shell's host: a click on the real board marks
// the tile on the board widget, removing a pair repaints and counts, and the
// end messages come up as boxes over the main window.
#include <gtest/gtest.h>

#include "core/flow.h"
#include "platform/sound/wave.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

class ShellHostOnTheDesktop : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        StartNewGame(game, 1);
    }

    uint32_t BoardPixel(Point p) { return desktop.Board().at(p.x, p.y); }
    const std::string& StatusText(int part) { return desktop.Window().statusTexts.at(size_t(part)); }
};

}  // namespace

TEST_F(ShellHostOnTheDesktop, AClickMarksTheTileAndAPairIsRemovedFromTheBoard) {
    EXPECT_EQ(StatusText(0), "Осталось фишек:  144");
    EXPECT_EQ(StatusText(2), "Номер игры:     1");
    EXPECT_FALSE(desktop.CommandEnabled(CMD_UNDO));

    const TileIndex a{4, 10, 0}, b{6, 12, 0};  // the first hint pair of game 1
    const Point centre = FaceCentre(a);
    const uint32_t before = BoardPixel(centre);
    desktop.Seen().updates.clear();
    desktop.Click(centre);
    EXPECT_TRUE(game.hasSelection());
    EXPECT_EQ(BoardPixel(centre), ~before & 0xFFFFFF);  // the mark inverts the face
    // The board is repainted over the face alone, where the mark was composed.
    EXPECT_EQ(desktop.Seen().updates, (std::vector<Rect>{FaceRect(display.geometry, a)}));

    desktop.Click(FaceCentre(b));
    EXPECT_EQ(game.tilesLeft(), 142u);
    EXPECT_EQ(StatusText(0), "Осталось фишек:  142");
    EXPECT_TRUE(desktop.CommandEnabled(CMD_UNDO));
    EXPECT_TRUE(IsToolbarButtonEnabled(desktop.Window().toolbar, CMD_UNDO));
    EXPECT_NE(BoardPixel(centre), before);  // the tile beneath or the table shows now
    EXPECT_NE(BoardPixel(centre), ~before & 0xFFFFFF);
    ASSERT_GE(desktop.Seen().sounds.size(), 2u);  // the deal's gong, the select click and the clack
    EXPECT_EQ(ParseWave(desktop.Seen().sounds.back())->samplesPerSecond, 22050u);
    EXPECT_TRUE(desktop.Seen().failures.empty());
}

TEST_F(ShellHostOnTheDesktop, AnUnfairWinShowsTheMessageThenTheTableWithNoEntry) {
    GameRecord unfair{.tilesLeft = 2, .unfairGame = true};  // no fireworks: the message comes at once
    unfair.board.at(0, 0, 0) = 1;
    unfair.board.at(8, 0, 0) = 1;
    TakeUpGame(game, unfair);
    RepaintBoard(shell);
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerDialog({Step::Press(IDOK)});
    desktop.Click(FaceCentre({0, 0, 0}));
    desktop.Click(FaceCentre({8, 0, 0}));
    EXPECT_EQ(game.state(), GameState::GameOver);
    ASSERT_EQ(desktop.Seen().boxes.size(), 1u);
    const auto& box = desktop.Seen().boxes[0];
    EXPECT_EQ(box.caption, "Игра окончена");
    EXPECT_EQ(box.flags, uint32_t(MB_OK));
    EXPECT_EQ(box.text, WinMessageText(game));
    EXPECT_EQ(ModalDialogCaptions(), std::vector<std::string>{"Таблица рекордов"});
    EXPECT_TRUE(IsEmptyScore(shell.scores[0]));
    EXPECT_EQ(desktop.AnswersLeft(), 0u);
    EXPECT_TRUE(desktop.Seen().failures.empty());
}
