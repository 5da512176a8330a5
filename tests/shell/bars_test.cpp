// The menu state, toolbar and status bar on the headless backend.
#include <gtest/gtest.h>

#include "platform/module/program_module.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/sounds.h"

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
    Ui ui{backend, program};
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

    EnableCommand(ui, main, toolBar, CMD_UNDO);
    EXPECT_TRUE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_FALSE(Item(CMD_UNDO).grayed);
    DisableCommand(ui, main, toolBar, CMD_UNDO);
    EXPECT_FALSE(IsToolbarButtonEnabled(bar, CMD_UNDO));
    EXPECT_TRUE(Item(CMD_UNDO).grayed);
    EnableCommand(ui, main, toolBar, CMD_SHUFFLE);  // no button: the menu alone
    EXPECT_FALSE(Item(CMD_SHUFFLE).grayed);

    CheckDemoItem(ui, main, true);
    EXPECT_TRUE(Item(CMD_DEMO).checked);
    CheckDemoItem(ui, main, false);
    EXPECT_FALSE(Item(CMD_DEMO).checked);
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

    ShowTilesLeft(ui, statusBar, GameState::Playing, 144);
    ShowGameTime(ui, statusBar, GameState::Hint, {0, 1, 2});
    ShowGameNumber(ui, statusBar, GameState::Demo, 65535);
    EXPECT_EQ(parts[0].text, "Осталось фишек:  144");
    EXPECT_EQ(parts[1].text, "00:01:02");
    EXPECT_EQ(parts[2].text, "Номер игры: 65535");
    EXPECT_EQ(parts[0].style, 0u);  // sunken
}

TEST(StatusTexts, ValuesInPlayDashesOtherwise) {
    const struct {
        GameState state;
        bool values;
    } states[] = {{GameState::Playing, true},  {GameState::Hint, true},       {GameState::Demo, true},
                  {GameState::NoMoves, false}, {GameState::Fireworks, false}, {GameState::GameOver, false},
                  {GameState::Starting, false}};
    for (const auto& s : states) {
        EXPECT_EQ(TilesLeftText(s.state, 8), s.values ? "Осталось фишек:    8" : "Осталось фишек : - - - - ")
            << int(s.state);
        EXPECT_EQ(GameTimeText(s.state, {123, 4, 5}), s.values ? "123:04:05" : " - -: - - : - - ") << int(s.state);
        EXPECT_EQ(GameNumberText(s.state, 7), s.values ? "Номер игры:     7" : "Номер игры: - - - - -") << int(s.state);
    }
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
