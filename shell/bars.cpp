/*
 * Builds the toolbar from the program's bitmap resources and turns the game's figures into status
 * bar texts. StatusBarParts and ShowStatus share one order of parts: tiles left, clock, game
 * number, pairs left; a change in one needs the same change in the other. The toolbar's first
 * states come from the settings, with undo greyed, and SetCommandEnabled changes a command's state
 * afterwards.
 */
#include "shell/bars.h"

#include <array>
#include <cstdio>

#include "platform/dib/dib.h"
#include "platform/ui/toolbar.h"

namespace {

const std::string TILES_LEFT = "Осталось фишек";
const std::string GAME_NUMBER = "Номер игры";
const std::string PAIRS_LEFT = "Пар";

ToolbarButton Separator() { return {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP}; }
ToolbarButton Button(int32_t image, CommandId command, uint8_t style = TBSTYLE_BUTTON) {
    return {image, command, TBSTATE_ENABLED, style};
}

// The strip holds eight images; the toolbar is told of twelve and uses seven.
constexpr int32_t TOOL_BAR_IMAGES = 12;

// Image numbers count the real buttons alone, while separators take places in the array too: the
// hint button is at index 7 but shows image 4.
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

// The format must take a string and then an int, in that order. Text beyond 63 bytes is cut, not
// overrun.
std::string Formatted(const char* format, const std::string& label, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, label.c_str(), value);
    return text;
}

}  // namespace

// Going back to a position that can be cleared is an undo: it is greyed with it.
void SetCommandEnabled(Desktop& desktop, CommandId id, bool enabled) {
    desktop.EnableCommand(id, enabled);
    if (id == CMD_UNDO) desktop.EnableCommand(CMD_BACK_TO_WINNABLE, enabled);
}

Toolbar MakeToolBar(const Module& program, const Settings& settings) {
    Toolbar toolBar;
    const auto bytes = program.FindResource(RT_BITMAP, TOOL_BAR_BITMAP);
    // A missing resource and one that cannot be decoded both leave the strip empty, and the
    // toolbar is returned without buttons.
    std::optional<Picture> strip = bytes ? DecodeDib(*bytes) : std::nullopt;
    if (!strip) return toolBar;
    toolBar.buttons.assign(TOOL_BAR_BUTTONS.begin(), TOOL_BAR_BUTTONS.end());
    toolBar.strip = std::move(*strip);
    // The dense strip is optional: without it the toolbar still gets its buttons and the ordinary
    // strip.
    if (const auto dense = program.FindResource(RT_BITMAP, DENSE_TOOL_BAR_BITMAP))
        if (std::optional<Picture> decoded = DecodeDib(*dense)) toolBar.denseStrip = std::move(*decoded);
    toolBar.imageCount = TOOL_BAR_IMAGES;
    // These calls name buttons by command, so the list has to be filled before them.
    EnableToolbarButton(toolBar, CMD_HINT, settings.Hints);
    EnableToolbarButton(toolBar, CMD_UNDO, false);
    CheckToolbarButton(toolBar, CMD_SOUND, settings.Sound);
    return toolBar;
}

// Each edge is the one before plus the width of a sample text: widths of 100, 60, 120 and 50 give
// 100, 160, 280 and 330.
std::vector<int32_t> StatusBarParts(Desktop& desktop) {
    const int32_t tiles = desktop.StatusTextWidth(TILES_LEFT + ": 00000");
    // The first eight characters are "000:000:", six digits and two colons, as many of each as in
    // "12:34:56".
    const int32_t clock = tiles + desktop.StatusTextWidth(std::string("000:000:000").substr(0, 8));
    const int32_t number = clock + desktop.StatusTextWidth(GAME_NUMBER + ": 000000");
    const int32_t pairs = number + desktop.StatusTextWidth(PAIRS_LEFT + ": 0000");
    return {tiles, clock, number, pairs};
}

std::string TilesLeftText(std::optional<uint32_t> count) {
    if (!count) return TILES_LEFT + " : - - - - ";
    return Formatted("%s: %4d", TILES_LEFT, int(*count));
}

std::string GameTimeText(const std::optional<GameClock>& clock) {
    if (!clock) return " - -: - - : - - ";
    char text[64];
    // Two digits are a minimum: 1 hour, 5 minutes, 9 seconds gives 01:05:09, and 100 hours takes
    // three.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock->hours, clock->minutes, clock->seconds);
    return text;
}

std::string GameNumberText(std::optional<uint16_t> number) {
    if (!number) return GAME_NUMBER + ": - - - - -";
    return Formatted("%s: %5d", GAME_NUMBER, *number);
}

std::string PairsLeftText(std::optional<uint32_t> count) {
    if (!count) return PAIRS_LEFT + ": - -";
    return Formatted("%s: %d", PAIRS_LEFT, int(*count));
}

void ShowStatus(Desktop& desktop, const StatusFigures& figures) {
    desktop.SetStatusText(0, TilesLeftText(figures.tilesLeft));
    desktop.SetStatusText(1, GameTimeText(figures.clock));
    desktop.SetStatusText(2, GameNumberText(figures.gameNumber));
    desktop.SetStatusText(3, PairsLeftText(figures.pairsLeft));
}
