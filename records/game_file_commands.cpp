#include "records/game_file_commands.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/flow.h"
#include "core/game_host.h"
#include "core/pairs.h"
#include "core/rules.h"
#include "display/tile_set_loading.h"
#include "platform/files/whole_file.h"
#include "records/saved_game.h"

namespace {

FileDialogRequest GameFileDialog() {
    FileDialogRequest request;
    request.filterName = "Tanzuri game files (*.tzs)";
    request.filterPattern = "*.tzs";
    request.defaultExtension = "tzs";
    request.flags = OFN_HIDEREADONLY | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR;
    return request;
}

void ShowError(Ui& ui, Window* mainWindow, const std::string& text) {
    ui.MessageBox(mainWindow, text, PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

// The loaded game takes over: no selection, its figures in the status bar,
// the commands it allows, then the end tests that follow a removal.
void TakeUpLoadedGame(Game& g) {
    ClearSelection(g);
    g.rightLineShown = false;  // the whole window is drawn anew, without marks
    g.host.ShowTilesLeft(g.tilesLeft);
    g.host.ShowGameTime(g.clock);
    g.host.ShowGameNumber(g.gameNumber);
    if (g.tilesLeft == FULL_BOARD_TILES)
        g.host.DisableCommand(CMD_UNDO);
    else
        g.host.EnableCommand(CMD_UNDO);
    g.host.EnableCommand(CMD_SHUFFLE);
    ApplyHintSetting(g);
    g.state = GS_PLAYING;
    UpdatePairsAvailable(g);
    RunEndTests(g);
}

}  // namespace

bool SaveGame(Ui& ui, Window* mainWindow, const Game& g) {
    if (g.state == GS_DEMO) return false;
    FileDialogRequest request = GameFileDialog();
    request.title = "Save file...";
    request.flags |= OFN_OVERWRITEPROMPT;
    const std::optional<std::string> path = ui.GetSaveFileName(mainWindow, request);
    if (!path) return false;
    const SavedGameImage image = EncodeSavedGame(g);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (ReplaceFileContents(*path, bytes) != 0) {
        ShowError(ui, mainWindow, SAVE_FAILED_TEXT);
        return false;
    }
    return true;
}

bool LoadGame(Ui& ui, Window* mainWindow, Game& g) {
    if (g.state == GS_DEMO) return false;
    FileDialogRequest request = GameFileDialog();
    request.flags |= OFN_PATHMUSTEXIST;
    const std::optional<std::string> path = ui.GetOpenFileName(mainWindow, request);
    if (!path) return false;
    // One byte more than a saved game, so that a longer file is refused too.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileHead(*path, SAVED_GAME_BYTES + 1);
    if (!bytes) return false;
    const SavedGameReading reading = DecodeSavedGame(*bytes);
    if (!reading.game) {
        ShowError(ui, mainWindow, NOT_A_SAVED_GAME_TEXT);
        return false;
    }
    ApplySavedGame(*reading.game, g);
    TakeUpLoadedGame(g);
    ui.InvalidateRect(mainWindow, nullptr, true);
    return true;
}
