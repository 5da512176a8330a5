// Small pictures for the drawing tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dc.h"

// Every pixel a different colour, so a misplaced pixel cannot pass.
inline Picture Numbered(int32_t width, int32_t height) {
    Picture p = Picture::MakeColor(width, height);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint32_t(0x010203 * (i + 1)) & 0xFFFFFF;
    return p;
}

inline Picture ColorRow(std::vector<uint32_t> pixels) {
    return Picture{PictureFormat::Color, int32_t(pixels.size()), 1, std::move(pixels)};
}

inline Picture MonoRow(std::vector<uint32_t> pixels) {
    return Picture{PictureFormat::Mono, int32_t(pixels.size()), 1, std::move(pixels)};
}

inline DrawingContext On(Picture& p) {
    DrawingContext dc;
    dc.picture = &p;
    return dc;
}
