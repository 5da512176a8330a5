// The menu state, toolbar and status bar on the headless backend.
#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/sounds.h"
#include "tests/shell/counting_backend.h"

namespace {

class HeadlessBackendBars : public ::testing::Test {
protected:
    void SetUp() override {
        WindowClass windowClass;
        windowClass.name = "Velmora Tanzuri";
        windowClass.procedure = [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) {
            return ui.DefWindowProc(w, m, wp, lp);
        };
        ASSERT_TRUE(ui.RegisterClass(windowClass));
        const auto menu = LoadMenuTemplate(program, "MENU_MAIN");
        ASSERT_TRUE(menu.value) << menu.line << ": " << menu.error;
        main = ui.CreateWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire", WS_OVERLAPPEDWINDOW, 10, 10, 640, 480,
                               nullptr, *menu.value);
        ASSERT_NE(main, nullptr);
    }

    const MenuItem& Item(CommandId id) { return *FindMenuItem(*ui.GetMenu(main), id); }

    ProgramModule program{EmbeddedResources()};
    HeadlessBackend backend;
    CountingBackend counting{backend};
    Ui ui{counting, program};
    Settings settings;
    Window* main = nullptr;
};

}  // namespace

TEST_F(HeadlessBackendBars, ToolbarStartsFromTheSettingsAndFollowsCommands) {
    settings.Hints = 0;
    Window* toolBar = CreateToolBar(ui, main, program, settings);
    ASSERT_NE(toolBar, nullptr);
    const Toolbar& bar = *toolBar->toolbar();
    ASSERT_EQ(bar.buttons.size(), 12u);
    EXPECT_EQ(bar.controlId, TOOL_BAR_ID);
    EXPECT_EQ(bar.imageCount, 12);
    EXPECT_EQ(bar.strip.width, 128);
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_HINT));
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_TRUE(IsToolbarButtonEnabled(bar, CMD_NEW_GAME));
    EXPECT_TRUE(IsToolbarButtonChecked(bar, CMD_SOUND));
    EXPECT_EQ(FindToolbarButton(bar, CMD_HINT)->style, TBSTYLE_CHECK);
    EXPECT_EQ(FindToolbarButton(bar, CMD_UNDO)->image, 5);

    SetCommandEnabled(ui, main, toolBar, CMD_UNDO, true);
    EXPECT_TRUE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_FALSE(Item(CMD_UNDO).grayed);
    EXPECT_FALSE(Item(CMD_BACK_TO_WINNABLE).grayed);  // greyed with undo
    SetCommandEnabled(ui, main, toolBar, CMD_UNDO, false);
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_TRUE(Item(CMD_UNDO).grayed);
    EXPECT_TRUE(Item(CMD_BACK_TO_WINNABLE).grayed);
    SetCommandEnabled(ui, main, toolBar, CMD_SHUFFLE, true);  // no button: the menu alone
    EXPECT_FALSE(Item(CMD_SHUFFLE).grayed);

    SetCommandChecked(ui, main, CMD_DEMO, true);
    EXPECT_TRUE(Item(CMD_DEMO).checked);
    SetCommandChecked(ui, main, CMD_DEMO, false);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
}

// A command already as asked is not sent again: no menu or toolbar change
// reaches the window, while each real change does.
TEST_F(HeadlessBackendBars, ACommandAsItIsSendsNothing) {
    Window* toolBar = CreateToolBar(ui, main, program, settings);
    ASSERT_NE(toolBar, nullptr);
    const int menus = counting.Count(WindowChange::Menu);
    const int buttons = counting.Count(WindowChange::Toolbar);
    SetCommandEnabled(ui, main, toolBar, CMD_UNDO, false);  // greyed from the start
    SetCommandEnabled(ui, main, toolBar, CMD_NEW_GAME, true);
    SetCommandChecked(ui, main, CMD_DEMO, false);
    EXPECT_EQ(counting.Count(WindowChange::Menu), menus);
    EXPECT_EQ(counting.Count(WindowChange::Toolbar), buttons);

    SetCommandEnabled(ui, main, toolBar, CMD_UNDO, true);  // undo and its menu neighbour, and the button
    EXPECT_EQ(counting.Count(WindowChange::Menu), menus + 2);
    EXPECT_EQ(counting.Count(WindowChange::Toolbar), buttons + 1);
    SetCommandEnabled(ui, main, toolBar, CMD_UNDO, true);
    SetCommandChecked(ui, main, CMD_DEMO, true);
    SetCommandChecked(ui, main, CMD_DEMO, true);
    EXPECT_EQ(counting.Count(WindowChange::Menu), menus + 3);
    EXPECT_EQ(counting.Count(WindowChange::Toolbar), buttons + 1);
}

TEST_F(HeadlessBackendBars, StatusPartsAreMeasuredOnTheirSampleTexts) {
    Window* statusBar = CreateStatusBar(ui, main);
    ASSERT_NE(statusBar, nullptr);
    const auto& parts = statusBar->statusBar()->parts;
    ASSERT_EQ(parts.size(), 3u);
    // Headless text is 6 px a character: "Осталось фишек: 00000", "000:000:", "Номер игры: 000000".
    EXPECT_EQ(parts[0].rightEdge, 21 * 6);
    EXPECT_EQ(parts[1].rightEdge, 21 * 6 + 8 * 6);
    EXPECT_EQ(parts[2].rightEdge, 21 * 6 + 8 * 6 + 18 * 6);

    ShowStatus(ui, statusBar, {144, GameClock{0, 1, 2}, 65535});
    EXPECT_EQ(parts[0].text, "Осталось фишек:  144");
    EXPECT_EQ(parts[1].text, "00:01:02");
    EXPECT_EQ(parts[2].text, "Номер игры: 65535");
    EXPECT_EQ(parts[0].style, 0u);  // sunken
}

TEST(StatusTexts, FiguresOrDashes) {
    EXPECT_EQ(TilesLeftText(8), "Осталось фишек:    8");
    EXPECT_EQ(TilesLeftText(0), "Осталось фишек:    0");
    EXPECT_EQ(TilesLeftText(std::nullopt), "Осталось фишек : - - - - ");
    EXPECT_EQ(GameTimeText(GameClock{123, 4, 5}), "123:04:05");
    EXPECT_EQ(GameTimeText(GameClock{}), "00:00:00");
    EXPECT_EQ(GameTimeText(std::nullopt), " - -: - - : - - ");
    EXPECT_EQ(GameNumberText(7), "Номер игры:     7");
    EXPECT_EQ(GameNumberText(0), "Номер игры:     0");
    EXPECT_EQ(GameNumberText(std::nullopt), "Номер игры: - - - - -");
}

TEST_F(HeadlessBackendBars, SoundsPlayOnlyWhenSwitchedOn) {
    PlayGameSound(ui, settings, "SND_WOW");
    ASSERT_EQ(backend.SoundsPlayed().size(), 1u);
    EXPECT_EQ(backend.SoundsPlayed()[0].samplesPerSecond, 11025u);
    settings.Sound = 0;
    PlayGameSound(ui, settings, "SND_REMOVE");
    EXPECT_EQ(backend.SoundsPlayed().size(), 1u);
    EXPECT_EQ(backend.SoundStops(), 1);  // switching off does not stop a sound, nor does a silent event
    settings.Sound = 1;
    PlayGameSound(ui, settings, "SND_REMOVE");
    ASSERT_EQ(backend.SoundsPlayed().size(), 2u);
    EXPECT_EQ(backend.SoundsPlayed()[1].samplesPerSecond, 22050u);
}
