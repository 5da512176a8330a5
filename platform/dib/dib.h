// Device-independent bitmaps, as a bitmap resource holds them (packed: the
// info header, then the colour table or bit-field masks, then the bits) and
// as a .bmp file (a file header in front). Both come from outside, so every
// size, offset, palette index and compressed run is checked first; a bitmap
// with anything wrong is refused whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/picture.h"

// Larger bitmaps are refused: no tile set or toolbar strip comes near this.
// A few bytes of run-length data can claim that many pixels, so a caller
// that knows its pictures are small may ask for a lower limit.
constexpr int64_t kMaxDibPixels = int64_t{64} * 1024 * 1024;

// A colour picture from a packed bitmap, or nothing when it is not a valid
// one or has more than `maxPixels` pixels (never more than kMaxDibPixels).
std::optional<Picture> DecodeDib(std::span<const uint8_t> packed, int64_t maxPixels = kMaxDibPixels);

// A colour picture from the bytes of a .bmp file, or nothing.
std::optional<Picture> DecodeBmpFile(std::span<const uint8_t> file, int64_t maxPixels = kMaxDibPixels);
