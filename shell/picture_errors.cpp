/*
 * Shows a picture decoder's message in a warning box.
 */
#include "shell/picture_errors.h"

#include "display/display_settings.h"

void ShowPictureError(Desktop& desktop, const std::string& decoderMessage, const std::string& path) {
    if (decoderMessage.empty()) return;
    std::string text = decoderMessage;
    if (path != DEFAULT_PATH) {
        // A message already ending in a newline gets no blank line.
        if (text.back() != '\n') text += '\n';
        text += path;
    }
    desktop.MessageBox(text, "Error", MB_OK | MB_ICONEXCLAMATION);
}
