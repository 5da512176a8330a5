#include "tools/assets/tiles/palette.h"

#include <array>

namespace {

constexpr std::array<QRgb, INK_COUNT> RGB = {
    0xFF000000,  // Black
    0xFFFFFFFF,  // White
    0xFF808080,  // Separator
    0xFF8B5A2B,  // Brown
    0xFFF4EACE,  // Cream
    0xFFD8C497,  // CreamShade
    0xFFD92020,  // Red
    0xFF8A1010,  // DarkRed
    0xFF16963C,  // Green
    0xFF005824,  // DarkGreen
    0xFF78C850,  // LightGreen
    0xFF2054C8,  // Blue
    0xFF101C68,  // Navy
    0xFF6EAAEB,  // SkyBlue
    0xFFF0B818,  // Gold
    0xFFF078A8,  // Pink
};

}  // namespace

QRgb InkRgb(Ink ink) { return RGB[size_t(ink)]; }

std::vector<QRgb> TilePalette() { return {RGB.begin(), RGB.end()}; }
