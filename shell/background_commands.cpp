/*
 * Each menu command writes its choice into the settings, prepares the brush or picture to match,
 * and ends with a full board repaint. Both picture commands go through LoadBackground, which
 * decodes under the progress box and passes on the decoder's message. The settings change in
 * memory only; nothing is stored from here.
 */
#include "shell/background_commands.h"

#include "display/background.h"
#include "shell/board_view.h"
#include "shell/picture_errors.h"
#include "shell/progress_box.h"

namespace {

FileDialogRequest PictureDialog() {
    FileDialogRequest request;
    request.title = "Выберите картинку для фона";
    request.filterName = "JPEG image files (*.jpg)";
    request.filterPattern = "*.jpg";
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return request;
}

}  // namespace

void LoadBackground(Shell& shell, const std::string& name) {
    std::string decoderMessage;
    // The lambda hands the message out by reference, so it is shown only once Decode has returned.
    Decode(WithProgressBox(shell), [&] { decoderMessage = LoadBackgroundPicture(shell.display, name); });
    ShowPictureError(shell.desktop, decoderMessage, name);
}

void ChooseBackgroundColor(Shell& shell) {
    Settings& s = shell.settings;
    ColorDialogRequest request;
    request.initialColor = COLORREF(s.BackgroundColor);
    request.customColors = shell.customColors;
    request.flags = CC_RGBINIT | CC_FULLOPEN;
    const std::optional<ColorDialogResult> chosen = shell.desktop.ChooseColor(request);
    if (!chosen) return;
    shell.customColors = chosen->customColors;
    // Keeps the blue, green and red bytes of the COLORREF and clears the top one: 0x02FF8000 is
    // stored as 0xFF8000.
    s.BackgroundColor = int32_t(chosen->color & 0xFFFFFF);
    MakeBackgroundBrush(shell.display);
    s.BitmapBackground = false;
    RepaintBoard(shell);
}

void ChooseBackgroundPicture(Shell& shell) {
    const std::optional<std::string> path = shell.desktop.OpenFileName(PictureDialog());
    if (!path) return;
    shell.settings.BackgroundFile = *path;
    LoadBackground(shell, *path);
    shell.settings.BitmapBackground = true;
    RepaintBoard(shell);
}

void UseDefaultBackground(Shell& shell) {
    shell.settings.BackgroundFile = DEFAULT_PATH;
    LoadBackground(shell, DEFAULT_PATH);
    shell.settings.BitmapBackground = true;
    RepaintBoard(shell);
}
