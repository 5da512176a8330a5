/*
 * Switches the tile set, by menu command or by a choice made before the display starts. Both
 * commands write the TileSet setting first and then load through PutTileSetInForce, which puts the
 * default back in the setting when the load fails. Only when the named set is in force is the
 * board laid out and painted again.
 */
#include "shell/tile_set_commands.h"

#include "display/geometry.h"
#include "display/tile_set.h"
#include "display/tile_set_loading.h"
#include "records/error_caption.h"
#include "shell/board_view.h"
#include "shell/dialogs.h"
#include "shell/display_start.h"
#include "shell/picture_errors.h"
#include "shell/progress_box.h"

namespace {

constexpr const char* kHdTileSetFile = "velmora-hd.tzt";

// The dialog opens among the installed sets with Velmora HD chosen, so the
// sharp set is the first one offered.
std::string FirstOfferedTileSet(const std::optional<std::filesystem::path>& installed) {
    if (!installed) return {};
    std::error_code error;
    const std::filesystem::path hd = *installed / kHdTileSetFile;
    // The error_code overload answers false instead of throwing, so an HD file that is missing or
    // can't be examined falls back to the folder.
    return std::filesystem::is_regular_file(hd, error) ? hd.string() : installed->string();
}

// Loading lays nothing out, so the board is fitted and the faces prepared before the repaint.
void ShowNewSet(Shell& shell) {
    FitBoardToWindow(shell);
    PrepareFaces(shell.display);
    RepaintBoard(shell);
}

}  // namespace

bool PutTileSetInForce(Shell& shell, const std::string& name) {
    const TileSetLoad load = LoadTileSet(shell.display, name, WithProgressBox(shell));
    ShowPictureError(shell.desktop, load.decoderMessage, name);
    if (!load) shell.settings.TileSet = DEFAULT_PATH;
    return load.inForce;
}

// From the layout the built-in tiles would get, before the display starts:
// the start then loads and lays out one set.
void PreferSharpTileSet(Shell& shell) {
    constexpr int32_t WIDEST_BUILT_IN_TILE = 54;  // wider, its 36 pixels stretch into blocks
    LayoutInput builtIn = BoardLayout(shell);
    builtIn.nativeWidth = BUILT_IN_TILE_WIDTH;
    builtIn.nativeHeight = BUILT_IN_TILE_HEIGHT;
    const bool dense = shell.desktop.BoardDpi() > kScreenDpi;
    // At ordinary density a width of 54 keeps the built-in tiles and 55 goes on to the HD set; a
    // dense screen goes on at any width.
    if (!dense && ComputeLayout(builtIn).tileWidth <= WIDEST_BUILT_IN_TILE) return;
    const std::string hd = FirstOfferedTileSet(shell.installedTileSets);
    // Without the HD file the answer is the bare folder, which must not become the setting; the
    // ending tells the two apart.
    if (hd.empty() || !hd.ends_with(kHdTileSetFile)) return;
    shell.settings.TileSet = hd;
}

void UseDefaultTileSet(Shell& shell) {
    shell.settings.TileSet = DEFAULT_PATH;
    BeginBusy(shell);
    if (PutTileSetInForce(shell, DEFAULT_PATH)) ShowNewSet(shell);
    EndBusy(shell);
}

void ChooseTileSet(Shell& shell) {
    FileDialogRequest request;
    request.title = "Выберите набор фишек";
    request.filterName = "Tanzuri tile files (*.tzt)";
    request.filterPattern = "*.tzt";
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    request.initialPath = FirstOfferedTileSet(shell.installedTileSets);
    const std::optional<std::string> path = shell.desktop.OpenFileName(request);
    // Cancelling leaves the setting and the set in force as they were.
    if (!path) return;
    shell.settings.TileSet = *path;
    BeginBusy(shell);
    if (PutTileSetInForce(shell, *path))
        ShowNewSet(shell);
    else
        shell.desktop.MessageBox(TILESET_ERROR_TEXT, PROGRAM_ERROR_CAPTION, MB_ICONEXCLAMATION);
    EndBusy(shell);
}
