/*
 * Decodes a JPEG file and returns its size and the number of rows reported on the way as JSON, or
 * an error text.
 */
#include "tools/cli/jpeg_command.h"

#include <cstdint>

#include "display/jpeg/jpeg_loader.h"

JpegCommandResult JpegCommand(const std::string& path) {
    JpegLoader loader;
    uint32_t rows = 0;
    SetProgressProc(loader, [&rows](uint32_t code, uint32_t) { rows += code == PROGRESS_ROW; });
    const JpegLoad load = LoadJPGFile(loader, path);
    const std::optional<JpegPixels>& pixels = load.pixels;
    // A failed load without a message of its own still gets one naming the path.
    if (!pixels) return {false, load.error.empty() ? "cannot read " + path + "\n" : load.error};
    return {true, "{\"width\":" + std::to_string(pixels->width) + ",\"height\":" + std::to_string(pixels->height) +
                      ",\"rows\":" + std::to_string(rows) + "}"};
}
