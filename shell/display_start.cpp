#include "shell/display_start.h"

#include "shell/picture_errors.h"
#include "shell/progress_scope.h"
#include "shell/window_placement.h"

bool StartDisplay(Shell& shell) {
    Settings& s = shell.settings;
    const std::string tileSet = s.TileSet;
    const DisplayStart start = InitDisplay(shell.display, ScreenOf(shell), BoardLayout(shell), WithProgressBox(shell));
    ShowPictureError(shell.ui, start.tileSetDecoderMessage, tileSet);
    if (start.tileSetRefused) s.TileSet = DEFAULT_PATH;
    if (!start) {
        shell.ui.MessageBox(nullptr, TILESET_ERROR_TEXT, "Ошибка", MB_ICONEXCLAMATION);
        return false;
    }
    ShowPictureError(shell.ui, start.backgroundDecoderMessage, s.BackgroundFile);
    FitBoardToWindow(shell);
    return true;
}
