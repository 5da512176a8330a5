/*
 * Starts the display and reports tile set trouble first, then background trouble, which is left
 * untold when no set could be loaded.
 */
#include "shell/display_start.h"

#include "shell/board_view.h"
#include "shell/picture_errors.h"
#include "shell/progress_box.h"

bool StartDisplay(Shell& shell) {
    Settings& s = shell.settings;
    // Copied before the setting can be reset below, so the name kept is the one asked for.
    const std::string tileSet = s.TileSet;
    const DisplayStart start = InitDisplay(shell.display, BoardLayout(shell), WithProgressBox(shell));
    ShowPictureError(shell.desktop, start.tileSetDecoderMessage, tileSet);
    if (start.tileSetRefused) s.TileSet = DEFAULT_PATH;
    if (!start) {
        shell.desktop.MessageBox(TILESET_ERROR_TEXT, "Ошибка", MB_ICONEXCLAMATION);
        return false;
    }
    ShowPictureError(shell.desktop, start.backgroundDecoderMessage, s.BackgroundFile);
    return true;
}
