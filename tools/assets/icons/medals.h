// The place images of the score table: gold, silver and bronze medals with
// their numbers, and an empty fourth, on the transparent magenta.
#pragma once

#include <QImage>
#include <vector>

inline constexpr int MEDAL_WIDTH = 16;
inline constexpr int MEDAL_COUNT = 4;
inline constexpr int MEDAL_HEIGHT = 15;
inline constexpr QRgb TRANSPARENT_MAGENTA = 0xFFFF00FF;

QImage DrawMedals();
// Magenta first; every medal colour after it.
std::vector<QRgb> MedalPalette();
