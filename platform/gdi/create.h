// Making pictures for drawing. Sizes come from window sizes, tile sets and
// JPEG files, so every one is checked: a side of zero or less, or a picture
// beyond the limits below, is refused with no picture rather than clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/picture.h"

constexpr int32_t kMaxPictureSide = 32768;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 27;  // 512 MiB of pixels

// A colour picture in the display's format, all black.
std::optional<Picture> CreateCompatibleBitmap(int32_t width, int32_t height);

// A 1-bit picture, all black (0).
std::optional<Picture> CreateMonoBitmap(int32_t width, int32_t height);

// A colour picture from top-down rows of 3-byte pixels (blue, green, red),
// each row padded to a multiple of 4 bytes. The buffer must hold exactly
// that many bytes for the size given; the padding bytes are ignored.
std::optional<Picture> CreateCompatibleDDB(std::span<const uint8_t> bgr, int32_t width, int32_t height);
