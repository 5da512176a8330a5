// The sixteen colours every built-in tile picture is drawn in. Faces and
// sides share one palette so that all three bitmaps agree colour for colour.
#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

enum class Ink : uint8_t {
    Black,
    White,
    Separator,  // the sheet's grid lines, (128, 128, 128)
    Brown,
    Cream,  // the tile's body
    CreamShade,
    Red,
    DarkRed,
    Green,
    DarkGreen,
    LightGreen,
    Blue,
    Navy,
    SkyBlue,
    Gold,
    Pink,
};

inline constexpr int INK_COUNT = 16;

QRgb InkRgb(Ink ink);
std::vector<QRgb> TilePalette();
