// The menu's states, the toolbar, the status bar and the sounds, as the
// main window on the headless desktop shows and plays them.
#include <gtest/gtest.h>

#include "core/flow.h"
#include "core/solver/solver.h"
#include "platform/sound/wave.h"
#include "shell/bars.h"
#include "shell/sounds.h"
#include "tests/shell/headless_shell.h"

namespace {

// Changes the game, the settings or a command's state, then reads from the headless desktop what
// the menu, toolbar, status bar and sound player were given. The fixture opens the main window
// before each of its tests, and its helpers look the menu item, toolbar or sound up anew at each
// call, so they give the present state. Sounds and command counts add up over a test, which is why
// they are compared with earlier figures. The tests without the fixture call MakeToolBar and the
// text functions directly, with no window.
class Bars : public ::testing::Test, protected HeadlessShell {
protected:
    void SetUp() override { ASSERT_TRUE(OpenMainWindow()); }

    // The id must be one the menu holds, since the result of the search is dereferenced unchecked.
    const MenuItem& Item(CommandId id) { return *FindMenuItem(desktop.Window().menu, id); }
    const Toolbar& ToolBar() { return desktop.Window().toolbar; }
    // The sample rate tells the sounds apart: 11025 for SND_WOW and 22050 for SND_REMOVE. An index
    // past the sounds played throws.
    uint32_t SampleRate(size_t sound) { return ParseWave(desktop.Seen().sounds.at(sound))->samplesPerSecond; }
};

}  // namespace

TEST(ToolBar, StartsFromTheSettings) {
    const ProgramModule program{EmbeddedResources()};
    Settings settings;
    settings.Hints = false;
    const Toolbar bar = MakeToolBar(program, settings);
    ASSERT_EQ(bar.buttons.size(), 12u);
    EXPECT_EQ(bar.imageCount, 12);
    EXPECT_EQ(bar.strip.width, 128);
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_HINT));
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_TRUE(IsToolbarButtonEnabled(bar, CMD_NEW_GAME));
    EXPECT_TRUE(IsToolbarButtonChecked(bar, CMD_SOUND));
    EXPECT_EQ(FindToolbarButton(bar, CMD_HINT)->style, TBSTYLE_CHECK);
    EXPECT_EQ(FindToolbarButton(bar, CMD_UNDO)->image, 5);

    // The settings are read when the toolbar is made, so a second one is built to see the changes.
    settings.Hints = true;
    settings.Sound = false;
    const Toolbar other = MakeToolBar(program, settings);
    EXPECT_TRUE(IsToolbarButtonEnabled(other, CMD_HINT));
    EXPECT_FALSE(IsToolbarButtonChecked(other, CMD_SOUND));
}

TEST_F(Bars, ACommandsMenuItemShortcutAndButtonFollowTheGame) {
    host.SetCommandEnabled(CMD_UNDO, true);
    EXPECT_TRUE(IsToolbarButtonEnabled(ToolBar(), CMD_UNDO));
    EXPECT_FALSE(Item(CMD_UNDO).grayed);
    EXPECT_FALSE(Item(CMD_BACK_TO_WINNABLE).grayed);  // greyed with undo
    host.SetCommandEnabled(CMD_UNDO, false);
    EXPECT_FALSE(IsToolbarButtonEnabled(ToolBar(), CMD_UNDO));
    EXPECT_TRUE(Item(CMD_UNDO).grayed);
    EXPECT_TRUE(Item(CMD_BACK_TO_WINNABLE).grayed);
    desktop.Key({VK_BACK});  // its shortcut is greyed with it
    // With undo greyed the key does nothing, and the game stays in the state it had before any
    // deal.
    EXPECT_EQ(game.state(), GameState::Starting);
    host.SetCommandEnabled(CMD_SHUFFLE, true);  // no button: the menu alone
    EXPECT_FALSE(Item(CMD_SHUFFLE).grayed);

    host.SetCommandChecked(CMD_DEMO, true);
    EXPECT_TRUE(Item(CMD_DEMO).checked);
    host.SetCommandChecked(CMD_DEMO, false);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
    EXPECT_TRUE(desktop.Seen().failures.empty());
}

// A command already as asked is not sent again: a removal changes no menu
// item or button once undo is enabled, while each real change shows.
TEST_F(Bars, ACommandAsItIsSendsNothing) {
    StartNewGame(game, 1);
    // The solver's pairs are clicked in the order it gives them, so the second pair is taken from
    // the board the first one leaves.
    const SolveResult clearing = SolveBoard(game.board());
    ASSERT_GE(clearing.pairs.size(), 2u);
    // Taken after the first deal, so what opening the window and dealing added is left out of the
    // comparison.
    const int32_t asAsked = desktop.Seen().commandsAsAsked;
    // The first click selects a tile and the second, on its partner, removes both.
    const auto removePair = [&](size_t i) {
        desktop.Click(FaceCentre(clearing.pairs[i].first));
        desktop.Click(FaceCentre(clearing.pairs[i].second));
    };
    removePair(0);
    EXPECT_FALSE(Item(CMD_UNDO).grayed);
    EXPECT_FALSE(Item(CMD_BACK_TO_WINNABLE).grayed);
    EXPECT_TRUE(IsToolbarButtonEnabled(ToolBar(), CMD_UNDO));
    removePair(1);
    // Two pairs are gone: 144 - 4 = 140.
    ASSERT_EQ(game.tilesLeft(), 140u);
    // The second removal wants undo enabled when it already is, and that request must not reach
    // the window again.
    EXPECT_EQ(desktop.Seen().commandsAsAsked, asAsked);

    // One undo for each removal; the second brings back all 144 tiles and leaves nothing to undo,
    // so the command is greyed.
    desktop.ChooseMenu(CMD_UNDO);
    desktop.ChooseMenu(CMD_UNDO);
    ASSERT_EQ(game.tilesLeft(), 144u);
    EXPECT_TRUE(Item(CMD_UNDO).grayed);
    EXPECT_FALSE(IsToolbarButtonEnabled(ToolBar(), CMD_UNDO));
    desktop.ChooseMenu(CMD_DEMO);
    EXPECT_TRUE(Item(CMD_DEMO).checked);
    desktop.ChooseMenu(CMD_DEMO);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
    StartNewGame(game, 2);  // every command is already as a deal wants it
    EXPECT_EQ(desktop.Seen().commandsAsAsked, asAsked);
    EXPECT_TRUE(desktop.Seen().failures.empty());
}

TEST_F(Bars, StatusPartsAreMeasuredOnTheirSampleTexts) {
    // Headless text is 6 px a character: "Осталось фишек: 00000", "000:000:", "Номер игры: 000000", "Пар: 0000".
    EXPECT_EQ(StatusBarParts(desktop),
              (std::vector<int32_t>{21 * 6, 21 * 6 + 8 * 6, 21 * 6 + 8 * 6 + 18 * 6, 21 * 6 + 8 * 6 + 18 * 6 + 9 * 6}));
    // Each figure is the right edge of a part, a running sum of the widths: 126, 174, 282 and 336.
    EXPECT_EQ(desktop.Window().statusParts, StatusBarParts(desktop));

    ShowStatus(desktop, {144, GameClock{0, 1, 2}, 65535, 12});
    EXPECT_EQ(desktop.Window().statusTexts,
              (std::vector<std::string>{"Осталось фишек:  144", "00:01:02", "Номер игры: 65535", "Пар: 12"}));
    // An empty status gives dashes in place of figures.
    ShowStatus(desktop, {});
    EXPECT_EQ(desktop.Window().statusTexts.back(), "Пар: - -");
    EXPECT_TRUE(desktop.Seen().failures.empty());
}

TEST(StatusTexts, FiguresOrDashes) {
    // The count is set flush right in five places after the colon, so 8 has four spaces before it
    // and 144 has two.
    EXPECT_EQ(TilesLeftText(8), "Осталось фишек:    8");
    // Zero is a figure like any other; dashes stand for a missing value.
    EXPECT_EQ(TilesLeftText(0), "Осталось фишек:    0");
    EXPECT_EQ(TilesLeftText(std::nullopt), "Осталось фишек : - - - - ");
    // Hours take at least two digits and grow beyond them, so 123 is not cut.
    EXPECT_EQ(GameTimeText(GameClock{123, 4, 5}), "123:04:05");
    EXPECT_EQ(GameTimeText(GameClock{}), "00:00:00");
    EXPECT_EQ(GameTimeText(std::nullopt), " - -: - - : - - ");
    EXPECT_EQ(GameNumberText(7), "Номер игры:     7");
    EXPECT_EQ(GameNumberText(0), "Номер игры:     0");
    EXPECT_EQ(GameNumberText(std::nullopt), "Номер игры: - - - - -");
    EXPECT_EQ(PairsLeftText(0), "Пар: 0");
    EXPECT_EQ(PairsLeftText(27), "Пар: 27");
    EXPECT_EQ(PairsLeftText(std::nullopt), "Пар: - -");
}

TEST_F(Bars, SoundsPlayOnlyWhenSwitchedOn) {
    PlayGameSound(desktop, program, settings, "SND_WOW");
    ASSERT_EQ(desktop.Seen().sounds.size(), 1u);
    EXPECT_EQ(SampleRate(0), 11025u);
    settings.Sound = false;
    PlayGameSound(desktop, program, settings, "SND_REMOVE");
    // With sound off the name makes no difference: nothing is played and nothing is stopped.
    PlayGameSound(desktop, program, settings, "SND_NONE");
    EXPECT_EQ(desktop.Seen().sounds.size(), 1u);
    EXPECT_EQ(desktop.Seen().soundStops, 0);  // switching off does not stop a sound, nor does a silent event
    settings.Sound = true;
    PlayGameSound(desktop, program, settings, "SND_REMOVE");
    ASSERT_EQ(desktop.Seen().sounds.size(), 2u);
    EXPECT_EQ(SampleRate(1), 22050u);
    // With sound on, a name without a sound stops the one playing, so the stops go from 0 to 1
    // while the sounds stay at 2.
    PlayGameSound(desktop, program, settings, "SND_NONE");  // a name the program does not hold
    EXPECT_EQ(desktop.Seen().sounds.size(), 2u);
    EXPECT_EQ(desktop.Seen().soundStops, 1);
}
