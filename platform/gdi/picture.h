// A picture as the drawing code and the decoders share it: plain pixels in
// memory, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class PictureFormat {
    Color,  // the display's format: 0x00RRGGBB per pixel
    Mono,   // one bit per pixel, held as 0 (black) or 1 (white)
};

struct Picture {
    PictureFormat format = PictureFormat::Color;
    int32_t width = 0;
    int32_t height = 0;
    // width * height, row-major, top-down. Each holds only its format's
    // bits (see PixelMask): the drawing calls keep it so, and a plain copy
    // relies on it to move whole rows without masking them.
    std::vector<uint32_t> pixels;

    static Picture MakeColor(int32_t width, int32_t height, uint32_t fill = 0) {
        return Picture{PictureFormat::Color, width, height,
                       std::vector<uint32_t>(size_t(width) * size_t(height), fill)};
    }
    static Picture MakeMono(int32_t width, int32_t height, uint32_t fill = 0) {
        return Picture{PictureFormat::Mono, width, height, std::vector<uint32_t>(size_t(width) * size_t(height), fill)};
    }

    // Sizes and pixel count agree; drawing refuses a picture where they do not.
    bool IsWellFormed() const { return width >= 0 && height >= 0 && pixels.size() == size_t(width) * size_t(height); }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }

// A Windows COLORREF keeps red in the low byte.
using COLORREF = uint32_t;
constexpr uint32_t RgbFromColorref(COLORREF c) { return Rgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
constexpr COLORREF ColorrefFromRgb(uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }
