// Run-length compressed bits (BI_RLE8 and BI_RLE4), always bottom-up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/picture.h"

enum class RleDepth { Four, Eight };

// The picture the stream draws, or nothing when any run, escape or palette
// index leaves the picture, the palette or the stream. The stream must end
// with the end-of-bitmap code, or run out exactly after its last row.
std::optional<Picture> DecodeRle(std::span<const uint8_t> stream, RleDepth depth, int32_t width, int32_t height,
                                 const std::vector<uint32_t>& palette);
