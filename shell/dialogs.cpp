/*
 * Runs two modal dialogs from the program's templates: one reads a game number and starts that
 * deal, the other edits the on/off settings. On OK the setup dialog copies its boxes into the
 * settings, and ApplySetup brings the display, the game, the window and the bars in line before
 * saving. The outcome of the save is carried out of the handler, so a failure is told after the
 * dialog has closed.
 */
#include "shell/dialogs.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/flow.h"
#include "display/tile_set_loading.h"
#include "platform/ui/template_dialog.h"
#include "records/error_caption.h"
#include "records/reasons.h"
#include "shell/background_commands.h"
#include "shell/bars.h"
#include "shell/board_view.h"
#include "shell/settings.h"
#include "shell/window_placement.h"

namespace {

constexpr int32_t IDC_GAME_NUMBER = 131;
// The field is read as into a buffer of 50 bytes with its zero.
constexpr size_t GAME_NUMBER_TEXT_LIMIT = 49;

struct SetupBox {
    int32_t id;
    bool Settings::*setting;
};

// The same table fills the boxes and reads them back, so each id must be that of a check box in
// SETUP_DLG. A new row is stored in the settings by itself, but takes effect at once only if
// ApplySetup acts on it.
const SetupBox SETUP_BOXES[] = {
    {118, &Settings::Sound},
    {123, &Settings::Hints},
    {128, &Settings::RightButtonHints},
    {124, &Settings::Cheat},
    {120, &Settings::BitmapBackground},
    {117, &Settings::DemoAtStart},
    {119, &Settings::FullScreen},
    {121, &Settings::ToolBar},
    {122, &Settings::StatusBar},
    {1001, &Settings::OutlineTiles},
    {1002, &Settings::SmoothTiles},
    {1003, &Settings::WinnableOnly},
    {1004, &Settings::PauseWhenMinimized},
    {1005, &Settings::ResumeGame},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// False when the settings could not be stored.
bool ApplySetup(Shell& shell) {
    Settings& s = shell.settings;
    Display& d = shell.display;
    ApplyOutlineSetting(d);

    // A picture already held (the colour was chosen after it) is shown again as it is.
    if (s.BitmapBackground && !d.backgroundPicture) LoadBackground(shell, s.BackgroundFile);
    SetGameRules(shell.game, RulesOf(s));
    if (shell.game.state() == GameState::Playing) ApplyHintSetting(shell.game);
    // This works one way: clearing the box later does not take the mark off the game here.
    if (s.Cheat) MarkGameUnfair(shell.game);

    ApplyWindowMode(shell);
    shell.desktop.ShowToolbar(s.ToolBar);
    shell.desktop.ShowStatusBar(s.StatusBar);
    shell.desktop.PressToolbarButton(CMD_SOUND, s.Sound);

    // Comes after the window mode and the bars, which can change the board widget's size; frame
    // and faces must fit the final size before the repaint.
    FitBoardToWindow(shell);
    PrepareFaces(d);
    RepaintBoard(shell);
    // Saving is last, so when it fails the new settings are still in force for this run.
    return SaveSettings(shell.registry, s) == ERROR_SUCCESS;
}

}  // namespace

// Unsigned arithmetic lets long numbers wrap. "12ab" gives 12, "-1" wraps to 0xFFFFFFFF and is cut
// to 65535, and "65536" is cut to 0, as is text without digits.
uint16_t GameNumberFromText(std::string_view text) {
    text = text.substr(0, GAME_NUMBER_TEXT_LIMIT);
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    // The increment steps over either sign, but only a minus sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10u + uint32_t(text[i] - '0');
    if (negative) value = 0u - value;
    return uint16_t(value & 0xFFFFu);
}

void SelectGameDialog(Shell& shell) {
    const DialogHandler handler{
        .init = {},
        .command =
            [&shell](DialogControls& box, int32_t id) {
                if (id == IDCANCEL) box.End(0);
                if (id != IDOK) return;
                const uint16_t number = GameNumberFromText(box.Text(IDC_GAME_NUMBER));
                box.End(1);
                // The number was read while the box was open; the deal starts after End.
                if (number != 0) StartNewGame(shell.game, number);
            },
    };
    RunTemplateDialog(shell.desktop, shell.program, "SELECT_DLG", handler);
}

void SetupDialog(Shell& shell) {
    bool saved = true;
    Settings& s = shell.settings;
    const DialogHandler handler{
        .init =
            [&shell, &s](DialogControls& box) {
                s.Cheat = shell.game.rules().cheat;  // a new game may have switched it off
                for (const SetupBox& setup : SETUP_BOXES) box.SetChecked(setup.id, s.*setup.setting);
            },
        .command =
            [&shell, &s, &saved](DialogControls& box, int32_t id) {
                if (id == IDCANCEL) box.End(0);
                if (id != IDOK) return;
                // Settings are taken from the boxes on OK alone, so Cancel drops the player's
                // changes.
                for (const SetupBox& setup : SETUP_BOXES) s.*setup.setting = box.Checked(setup.id);
                saved = ApplySetup(shell);
                box.End(1);
            },
    };
    RunTemplateDialog(shell.desktop, shell.program, "SETUP_DLG", handler);
    // As a failed save of a game is told, once the dialog is gone, the reason on a line of its own.
    if (!saved)
        shell.desktop.MessageBox(SETTINGS_SAVE_FAILED_TEXT + "\n" + ReasonLine(shell.registry.LastFileError()),
                                 PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

void BeginBusy(Shell& shell) { shell.desktop.SetBusy(true); }

void EndBusy(Shell& shell) { shell.desktop.SetBusy(false); }
