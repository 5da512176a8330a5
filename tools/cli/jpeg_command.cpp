/*
 * Runs the game's JPEG loader on one file and turns the outcome into a JSON line or an error text.
 */
#include "tools/cli/jpeg_command.h"

#include <cstdint>

#include "display/jpeg/jpeg_loader.h"

JpegCommandResult JpegCommand(const std::string& path) {
    JpegLoader loader;
    std::string error;
    loader.showError = [&error](const std::string& message) { error = message; };
    uint32_t rows = 0;
    // The comparison adds 1 for a PROGRESS_ROW report and 0 for another code.
    SetProgressProc(loader, [&rows](uint32_t code, uint32_t) { rows += code == PROGRESS_ROW; });
    const auto pixels = LoadJPGFile(loader, path);
    if (!pixels) return {false, error.empty() ? "cannot read " + path + "\n" : error};
    return {true, "{\"width\":" + std::to_string(pixels->width) + ",\"height\":" + std::to_string(pixels->height) +
                      ",\"rows\":" + std::to_string(rows) + "}"};
}
