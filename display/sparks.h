// The fireworks as the board shows them: points of light in a field of
// 1024 x 768 units (y downwards), in sub-units of 1/256, stretched onto the
// board area only when they are painted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"

constexpr int32_t FIELD_WIDTH = 1024;  // units
constexpr int32_t FIELD_HEIGHT = 768;
constexpr int32_t SUB_UNITS = 256;

struct SparkDot {
    int32_t x = 0;  // sub-units
    int32_t y = 0;
    uint32_t color = 0;  // 0x00RRGGBB
};

struct PixelPos {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PixelPos&, const PixelPos&) = default;
};

// Where a point of the field lands in the area; none when it lies outside.
// Unlike a Rect's usual meaning, the right and bottom edges count as inside.
std::optional<PixelPos> SparkPixel(int32_t x, int32_t y, const Rect& area);

// Each dot's pixel of the target set to its colour, in order, a later dot
// over an earlier one. Returns the union of the pixels set.
Rect PaintSparks(std::span<const SparkDot> dots, const Rect& area, Picture& target);
