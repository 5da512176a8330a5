#include "shell/bars.h"

#include <array>
#include <cstdio>

#include "platform/dib/dib.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"

namespace {

const std::string TILES_LEFT = "Осталось фишек";
const std::string GAME_NUMBER = "Номер игры";

ToolbarButton Separator() { return {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP}; }
ToolbarButton Button(int32_t image, CommandId command, uint8_t style = TBSTYLE_BUTTON) {
    return {image, command, TBSTATE_ENABLED, style};
}

// The strip holds eight images; the toolbar is told of twelve and uses seven.
constexpr int32_t TOOL_BAR_IMAGES = 12;

const std::array<ToolbarButton, 12> TOOL_BAR_BUTTONS = {
    Separator(),
    Button(0, CMD_NEW_GAME),
    Button(1, CMD_REPLAY),
    Separator(),
    Button(2, CMD_LOAD_GAME),
    Button(3, CMD_SAVE_GAME),
    Separator(),
    Button(4, CMD_HINT, TBSTYLE_CHECK),
    Separator(),
    Button(5, CMD_UNDO),
    Separator(),
    Button(6, CMD_SOUND, TBSTYLE_CHECK),
};

std::string Formatted(const char* format, const std::string& label, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, label.c_str(), value);
    return text;
}

int32_t TextWidth(Ui& ui, const std::string& text) { return ui.MeasureText(FontRole::StatusBar, text).cx; }

const MenuItem* FindItem(Ui& ui, Window* mainWindow, CommandId id) {
    const Menu* menu = ui.GetMenu(mainWindow);
    return menu ? FindMenuItem(*menu, id) : nullptr;
}

void SetMenuItemEnabled(Ui& ui, Window* mainWindow, CommandId id, bool enabled) {
    const MenuItem* item = FindItem(ui, mainWindow, id);
    if (item && item->grayed == enabled)
        ui.EnableMenuItem(mainWindow, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// Going back to a position that can be cleared is an undo: it is greyed with it.
void SetCommandEnabled(Ui& ui, Window* mainWindow, Window* toolBar, CommandId id, bool enabled) {
    SetMenuItemEnabled(ui, mainWindow, id, enabled);
    if (id == CMD_UNDO) SetMenuItemEnabled(ui, mainWindow, CMD_BACK_TO_WINNABLE, enabled);
    const Toolbar* bar = ui.IsWindow(toolBar) ? toolBar->toolbar() : nullptr;
    if (bar && IsToolbarButtonEnabled(*bar, id) != enabled) ui.ToolbarEnableButton(toolBar, id, enabled);
}

void SetCommandChecked(Ui& ui, Window* mainWindow, CommandId id, bool checked) {
    const MenuItem* item = FindItem(ui, mainWindow, id);
    if (item && item->checked != checked)
        ui.CheckMenuItem(mainWindow, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void ShowBar(Ui& ui, Window* bar, bool on) { ui.ShowWindow(bar, on ? SW_SHOW : SW_HIDE); }

Window* CreateToolBar(Ui& ui, Window* mainWindow, const Module& program, const Settings& settings) {
    const auto bytes = program.FindResource(RT_BITMAP, TOOL_BAR_BITMAP);
    std::optional<Picture> strip = bytes ? DecodeDib(*bytes) : std::nullopt;
    if (!strip) return nullptr;
    Window* toolBar = ui.CreateToolbar(mainWindow, TOOL_BAR_ID, WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS,
                                       std::move(*strip), TOOL_BAR_IMAGES, TOOL_BAR_BUTTONS, 16, 16);
    if (!toolBar) return nullptr;
    ui.ToolbarEnableButton(toolBar, CMD_HINT, settings.Hints);
    ui.ToolbarEnableButton(toolBar, CMD_UNDO, false);
    ui.ToolbarCheckButton(toolBar, CMD_SOUND, settings.Sound);
    return toolBar;
}

Window* CreateStatusBar(Ui& ui, Window* mainWindow) {
    Window* statusBar = ui.CreateStatusBar(mainWindow, STATUS_BAR_ID, WS_CHILD | WS_VISIBLE, "");
    if (!statusBar) return nullptr;
    const int32_t tiles = TextWidth(ui, TILES_LEFT + ": 00000");
    const int32_t clock = tiles + TextWidth(ui, std::string("000:000:000").substr(0, 8));
    const int32_t number = clock + TextWidth(ui, GAME_NUMBER + ": 000000");
    const std::array<int32_t, 3> edges = {tiles, clock, number};
    ui.StatusSetParts(statusBar, edges);
    return statusBar;
}

std::string TilesLeftText(std::optional<uint32_t> count) {
    if (!count) return TILES_LEFT + " : - - - - ";
    return Formatted("%s: %4d", TILES_LEFT, int(*count));
}

std::string GameTimeText(const std::optional<GameClock>& clock) {
    if (!clock) return " - -: - - : - - ";
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock->hours, clock->minutes, clock->seconds);
    return text;
}

std::string GameNumberText(std::optional<uint16_t> number) {
    if (!number) return GAME_NUMBER + ": - - - - -";
    return Formatted("%s: %5d", GAME_NUMBER, *number);
}

void ShowStatus(Ui& ui, Window* statusBar, const StatusFigures& figures) {
    ui.StatusSetText(statusBar, 0, TilesLeftText(figures.tilesLeft), 0);
    ui.StatusSetText(statusBar, 1, GameTimeText(figures.clock), 0);
    ui.StatusSetText(statusBar, 2, GameNumberText(figures.gameNumber), 0);
}
