// The program's one JPEG loader: files and "JPEG" resources decode to a
// plain 24-bit buffer, row by row, reporting progress; a refusal comes back
// with the decoder's message, for the caller to show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/module/module.h"

// Top row first, 3 bytes a pixel (blue, green, red), each row padded to a
// multiple of 4 bytes; CreateCompatibleDDB (platform/gdi) makes a picture of it.
struct JpegPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgr;
};

constexpr uint32_t PROGRESS_RANGE = 256;  // value: the height in the high word, 0 in the low word
constexpr uint32_t PROGRESS_ROW = 257;    // after each decoded row

using ProgressProcedure = std::function<void(uint32_t code, uint32_t value)>;

// The loader's state for a run: the registered progress procedure, none at start.
struct JpegLoader {
    ProgressProcedure progress;
};

// Returns the procedure it was given.
ProgressProcedure SetProgressProc(JpegLoader& loader, ProgressProcedure procedure);

// The pixels, or none; when the decoder refused the data, its message
// (ending with "\n"). A file that cannot be opened has no message.
struct JpegLoad {
    std::optional<JpegPixels> pixels;
    std::string error;
    std::string warning;  // the decoder's first warning (the data ended early, say), ending with "\n"
};

JpegLoad LoadJPGFile(JpegLoader& loader, const std::string& path);
// size must be the resource's exact byte count.
JpegLoad LoadJPGResource(JpegLoader& loader, const Module& module, const std::string& name, uint32_t size);
// Bytes held in memory, for a tool that checks what it stores: no progress,
// nothing written to standard error, pictures of more than maxPixels
// refused at their header.
JpegLoad LoadJPGBytes(std::span<const uint8_t> bytes, uint64_t maxPixels);
