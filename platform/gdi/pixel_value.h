// How a colour is stored in a picture of either format, and read back.
#pragma once

#include <cstdint>

#include "platform/gdi/picture.h"

// The bits a pixel of the format may hold; every result is cut to them.
constexpr uint32_t PixelMask(PictureFormat format) { return format == PictureFormat::Mono ? 1u : 0xFFFFFFu; }

// A pen, brush or pixel colour on a 1-bit picture becomes the nearer of
// black and white: white when its channels average 128 or more.
constexpr uint32_t StoredValue(PictureFormat format, uint32_t color) {
    if (format == PictureFormat::Color) return color & 0xFFFFFF;
    uint32_t sum = (color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF);
    return sum >= 3 * 128 ? 1 : 0;
}

constexpr uint32_t ColorOfValue(PictureFormat format, uint32_t value) {
    if (format == PictureFormat::Color) return value & 0xFFFFFF;
    return (value & 1) ? 0xFFFFFF : 0x000000;
}
